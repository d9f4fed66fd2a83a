/*
 * Plays particle systems on one ship and checks how many particles live, where they are and which
 * quads they are drawn as. Play adds another system to the ship and starts it; a test then moves
 * the ship, changes the settings or emits by hand, and lets RunFrames pass the time. Draw needs no
 * frame, so a particle just emitted can be looked at unaged. Unless a test gives its own step, 32
 * frames make a second, and the expected counts rest on that.
 */
#include "platform/particles/particle_system.h"

#include <set>

#include "platform/gfx/quad_batch.h"
#include "support/test_scene.h"

namespace saltmere {
namespace {

class ParticleTest : public testing::Test, public TestScene {
 protected:
  ParticleSystem& Play(ParticleSettings settings) {
    ParticleSystem& system = AddParticles(ship, "Effect", std::move(settings), {MakeMaterial({})});
    system.Play();
    return system;
  }

  // As a camera looking north sees them, unless it is told otherwise.
  std::vector<QuadVertex> Draw(const Renderer& renderer, const ViewAxes& view = {East, Up, North}) {
    // Append returns the place after the last vertex written, so the first lies four vertices a
    // quad before it. The vertices are copied out because the batch ends with this call.
    QuadBatch batch;
    batch.Begin(view);
    renderer.WriteQuads(0, batch);
    const QuadVertex* end = batch.Append(0);
    return {end - batch.QuadCount() * ptrdiff_t{4}, end};
  }

  Node& ship = scene.Create("Ship");
};

TEST(Curves, InterpolateBetweenTheirKeys) {
  EXPECT_FLOAT_EQ(LinearCurve({{0, 1}, {1, 3}}).At(0.25f), 1.5f);
  // Eased is t * t * (3 - 2t): a quarter of the way gives 0.15625, and that share of the rise of 2
  // is 0.3125.
  EXPECT_FLOAT_EQ(EasedCurve({{0, 1}, {1, 3}}).At(0.25f), 1.3125f);
  // Past its last key a curve keeps that key's value.
  EXPECT_FLOAT_EQ(LinearCurve({{0.2f, 1}, {0.4f, 3}}).At(0.9f), 3);
  // Colour and alpha have keys of their own: at 0.25 the colour is a quarter of the way, the alpha
  // half.
  EXPECT_EQ((Gradient{{{0, Black}, {1, White}}, {{0, 0}, {0.5f, 1}}}.At(0.25f)),
            (Color{0.25f, 0.25f, 0.25f, 0.5f}));

  // A stepped key's colour fills the span that ends at the key, so each of the three covers about
  // a third of the draws and no blend of two may turn up.
  const StartColor palette = Gradient{{{0.34f, {1, 0, 0}}, {0.67f, White}, {1, Black}}, {}, Easing::Stepped};
  Random random(1);
  std::set<uint32_t> drawn;
  for (int i = 0; i < 100; ++i) drawn.insert(palette.Draw(random).ToRgb());
  EXPECT_EQ(drawn, (std::set<uint32_t>{0, 0xFF0000, 0xFFFFFF}));
}

// At 2.5 a second a frame yields 0.078 of a particle, so without the carried fraction none would
// be born; two seconds make 5. The capped system is full by its third frame, and as nothing dies
// within 10 seconds, its newest particle is then about 1.9 seconds old.
TEST_F(ParticleTest, RatesCarryTheirFractionsAndStopAtTheCap) {
  ParticleSystem& slow = Play({.lifetime = 10, .rateOverTime = 2.5f});
  ParticleSystem& capped = Play({.lifetime = 10, .maxParticles = 7, .rateOverTime = 100});
  RunFrames(64);
  EXPECT_EQ(slow.ParticleCount(), 5);
  EXPECT_EQ(capped.ParticleCount(), 7);
  EXPECT_GT(capped.Particles().back().age, 1.9f);
}

// The first frame after Play only notes where the ship is, so the jump to 100 leaves nothing. The
// next 1.75 at 2 for each unit give 3.5: three particles, half a unit apart. Neither the way made
// while stopped nor that made with emission off is caught up later.
TEST_F(ParticleTest, DistanceIsSpreadAlongThePathButNotCountedAcrossAStop) {
  ParticleSystem& wake = Play({.lifetime = 10, .rateOverDistance = 2});
  ship.SetPosition({100, 0, 0});
  RunFrames(1);
  ship.SetPosition({101.75f, 0, 0});
  RunFrames(1);
  ASSERT_EQ(wake.ParticleCount(), 3);
  EXPECT_THAT(wake.Particles()[0].position, IsAt(100.5f, 0, 0));
  EXPECT_THAT(wake.Particles()[2].position, IsAt(101.5f, 0, 0));

  wake.Stop();
  ship.SetPosition({200, 0, 0});
  wake.Play();
  RunFrames(1);
  wake.settings.emissionEnabled = false;
  ship.SetPosition({300, 0, 0});
  RunFrames(1);
  wake.settings.emissionEnabled = true;
  RunFrames(1);
  EXPECT_EQ(wake.ParticleCount(), 3);
}

// The settings are read as the system runs, not when it starts. The 96 frames are 3 seconds: less
// the delay of 0.75, the looped system begins rounds at 0.75, 1.75 and 2.75, one burst in each.
// The other ends after its single second, but its particles live on.
TEST_F(ParticleTest, BurstsAndDelaysSetAfterPlayStillCount) {
  ParticleSystem& once = Play({.looping = false, .duration = 1, .lifetime = 10});
  once.settings.bursts = {{0, 18}, {0.5f, 4}};
  ParticleSystem& looped = Play({.duration = 1, .lifetime = 10, .bursts = {{0, 1}}});
  looped.settings.startDelay = 0.75f;
  RunFrames(1);
  EXPECT_EQ(once.ParticleCount(), 18);
  EXPECT_EQ(looped.ParticleCount(), 0);
  RunFrames(95);
  EXPECT_EQ(once.ParticleCount(), 22);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_EQ(looped.ParticleCount(), 3);
}

// Prewarming starts with the steady state, 10 a second for 2 seconds, so 20 at once, and again on
// each activation. Stop ends the births alone: one second later the older half has died.
TEST_F(ParticleTest, DeactivationClearsButADisabledRendererGoesOn) {
  ParticleSystem& lantern =
      Play({.prewarm = true, .playOnActivation = true, .lifetime = 2, .rateOverTime = 10});
  lantern.enabled = false;
  RunFrames(1);
  EXPECT_NEAR(lantern.ParticleCount(), 20, 1);
  ship.SetActive(false);
  EXPECT_EQ(lantern.ParticleCount(), 0);
  ship.SetActive(true);
  RunFrames(1);
  lantern.Stop();
  RunFrames(32);
  EXPECT_NEAR(lantern.ParticleCount(), 10, 1);
}

// After one second the fall is 0.5 * 9.81 and the drag leaves 10 * exp(-2), or 1.353. Near 100,000
// floats lie 0.0078 apart, so taking 0.001 a frame from the remaining lifetime would change
// nothing; the age has to be counted up from zero.
TEST_F(ParticleTest, GravityAndDragActAndALongLifeStillAges) {
  ParticleSystem& falling = Play({.gravity = 0.5f});
  ParticleSystem& slowed = Play({.drag = 2});
  falling.Emit({.lifetime = 100'000});
  slowed.Emit({.velocity = {10, 0, 0}, .lifetime = 5});
  RunFrames(1000, 0.001);
  EXPECT_THAT(falling.Particles()[0].velocity, IsAt(0, -4.905f, 0));
  EXPECT_NEAR(falling.Particles()[0].RemainingLifetime(), 99'999, 0.02);
  EXPECT_THAT(slowed.Particles()[0].velocity, IsAt(1.353f, 0, 0));
}

// The shape sets the particle one unit ahead of the ship, which is along x as it looks east. Own
// leaves it at 1 with size 1, so its lower left corner is at 0.5; ShapeOnly scales the distance
// alone, 4 - 0.5; Hierarchy scales the size too, 4 - 2. The ship's later move by 50 carries along
// the particle in local space and no other.
TEST_F(ParticleTest, SpaceAndScalingDecideWhereAndHowLargeItIsDrawn) {
  const struct {
    ParticleSpace space;
    ParticleScaling scaling;
    Vec3 corner;
  } cases[] = {{ParticleSpace::World, ParticleScaling::Own, {0.5f, -0.5f, 0}},
               {ParticleSpace::World, ParticleScaling::ShapeOnly, {3.5f, -0.5f, 0}},
               {ParticleSpace::World, ParticleScaling::Hierarchy, {2, -2, 0}},
               {ParticleSpace::Local, ParticleScaling::Hierarchy, {2, -2, 50}}};
  ship.SetLocalScale(4);
  ship.LookAlong(East);
  for (const auto& [space, scaling, corner] : cases) {
    ship.SetPosition({});
    ParticleSystem& system = Play({.space = space, .scaling = scaling, .shape = BoxShape({}, North)});
    system.Emit(1);
    ship.SetPosition({0, 0, 50});
    EXPECT_THAT(Draw(system).at(0).position, IsAt(corner.x, corner.y, corner.z));
  }
}

TEST_F(ParticleTest, SparksStretchAndTrailsStayWithTheirOwnParticles) {
  ParticleSystem& sparks =
      Play({.facing = ParticleFacing::Stretched, .velocityScale = 0.06f, .lengthScale = 1.5f});
  // The length is the size times 1.5 plus the speed times 0.06: 1.5 + 0.6 = 2.1, from vertex 0 to
  // vertex 3.
  sparks.Emit({.velocity = {0, 10, 0}});
  const auto spark = Draw(sparks);
  EXPECT_THAT(spark.at(3).position - spark[0].position, IsAt(0, 2.1f, 0));

  // After 34 frames, 1.0625 seconds, the first particle is dead and the second is at 8.5. Its quad
  // comes first, then three of its trail, which reaches back 0.375 seconds at speed 8, to 5.5. A
  // trail left with the wrong particle would lie on the negative side.
  ParticleSystem& burst = Play({.trails = {0.375f}});
  burst.Emit({.velocity = {-8, 0, 0}, .lifetime = 0.5f});
  burst.Emit({.velocity = {8, 0, 0}, .lifetime = 2});
  RunFrames(34);
  const auto drawn = Draw(burst);
  ASSERT_EQ(drawn.size(), 16u);
  EXPECT_NEAR(drawn[4].position.x, 8.5f, 0.01f);
  EXPECT_NEAR(drawn.back().position.x, 5.5f, 0.01f);
}

TEST_F(ParticleTest, APuffLowOverTheSeaIsDrawnWholeWhereItIsSeenAndAHighOneIsLeftAlone) {
  ParticleSystem& puffs = Play({});
  puffs.Emit({.position = {0, 0.3f, 0}, .size = 2, .rotation = 0.5f});
  puffs.Emit({.position = {4, -0.4f, 0}, .size = 2});
  puffs.Emit({.position = {8, 5, 0}, .size = 2});
  const Quat downward = AngleAxis(56, East);
  const ViewAxes view{downward * East, downward * Up, downward * North};
  const auto drawn = Draw(puffs, view);
  ASSERT_EQ(drawn.size(), 12u);
  // Corners that would dip below the sea at height 0 are moved along the line of sight. Seen from
  // the camera they stay put, so the part of the offset across the view is still half the diagonal
  // of a quad of size 2.
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Vec3 offset = drawn[i].position - puffs.Particles()[i / 4].position;
    EXPECT_GE(drawn[i].position.y, -1e-5f) << i;
    EXPECT_NEAR(glm::length(offset - view.forward * glm::dot(offset, view.forward)), std::sqrt(2.0f), 0.002f)
        << i;
  }
  const Vec3 highMiddle = (drawn[8].position + drawn[10].position) / 2.0f;
  EXPECT_THAT(highMiddle, IsAt(8, 5, 0));
}

}  // namespace
}  // namespace saltmere

/*
 * Runs the effects that belong to a ship, such as fire, wake, wind trail, lamps and aura, and
 * checks them by counting systems and particles after a set time. The fixture builds one plain
 * ship; a test attaches an effect to it, changes health, visibility, place or settings, and lets
 * frames pass. Effects react during a frame, so at least one has to run between a change and its
 * check.
 */
#include "client/fx/damage_fx.h"
#include "client/fx/fire_particles.h"
#include "client/fx/model_effects.h"
#include "client/fx/particle_flinger.h"
#include "client/fx/purple_aura.h"
#include "client/fx/ship_wake.h"
#include "client/fx/wind_trail_fx.h"
#include "client/ui/game_settings.h"
#include "fx_stage.h"
#include "platform/gfx/model.h"
#include "platform/gfx/resources.h"

namespace saltmere {
namespace {

struct ShipFx : FxStage {
  // Moves in one small step per frame, 0.1 units at speed 10, so that the effects see a continuous
  // path and not a jump.
  void Sail(Vec3 velocity, double seconds) {
    for (int i = 0; i < RoundToInt(seconds / FrameTime); ++i) {
      ship.SetPosition(ship.Position() + velocity * static_cast<float>(FrameTime));
      RunFor(FrameTime);
    }
  }

  Node& BuildDesign(int design, const FxOwner& owner = {}) {
    const Model& model = *Gui::GetResources().FindModel("Models/Design" + std::to_string(design));
    Node& root = ship.AddChild("Hull");
    model.BuildUnder(root);
    // Comes after the model is built, because the effects are attached to nodes that have to exist
    // by then.
    AttachModelEffects(root, model, owner);
    return root;
  }

  Node& ship = NewShip();
  Renderer& hull = *ship.Get<MeshRenderer>();
  // Read through a callback on every frame, so a test changes the damage by assigning to this.
  float health = 1;
};

TEST_F(ShipFx, AShipBurnsBelowThirtyPercentUntilItSinks) {
  DamageFx::Create(
      ship, [this] { return health; }, nullptr, 9, 1.6f);
  // The limit itself does not burn: 0.3 gives no fire, 0.29 gives all nine systems. At 0 the ship
  // has sunk and the fire is out, and 0.1 afterwards shows that it can start again.
  for (const auto& [ratio, systems] : {std::pair(0.3f, 0), {0.29f, 9}, {0.0f, 0}, {0.1f, 9}}) {
    health = ratio;
    RunFor(0.1);
    EXPECT_EQ(Playing(), systems) << ratio;
    EXPECT_EQ(hull.colorOverride == BurnedTint, systems > 0) << ratio;
  }
  GameSettings::DamageEffects.Set(false);
  RunFor(0.01);
  EXPECT_EQ(Playing(), 0);
  // Switching the option off stops new flames, but those in the air live out their time.
  EXPECT_FALSE(Particles().empty());
}

TEST_F(ShipFx, ABurnedMaterialIsGivenBackAlsoAfterARefit) {
  const MaterialPtr wood = hull.GetMaterial();
  const MaterialPtr burned = MakeMaterial({});
  DamageFx& fire = DamageFx::Create(
      ship, [this] { return health; }, burned, 9, 1.6f);
  health = 0.1f;
  RunFor(0.01);
  // Called while the hull wears the burned material. Were that taken for the hull's own, the wood
  // would be lost and could not be given back once the ship is healed.
  fire.HullChanged();
  EXPECT_EQ(hull.GetMaterial(), burned);
  health = 1;
  RunFor(0.01);
  EXPECT_EQ(hull.GetMaterial(), wood);
}

TEST_F(ShipFx, ThePearlStaysDarkOutOfSightAndAfterADamageFire) {
  bool unseen = false;
  bool hidden = false;
  const Node& pearl = BuildDesign(15, {[&] { return unseen; }, [&] { return hidden; }});
  const Renderer& planks = *pearl.GetAll<MeshRenderer>().front();
  RunFor(0.01);
  EXPECT_EQ(Count(pearl.Find("PermanentFireFx")->GetAll<ParticleSystem>()), 6);
  EXPECT_TRUE(Systems("Embers").front()->IsPlaying());
  // The ember systems share one material instead of having a copy each.
  EXPECT_EQ(Systems("Embers").front()->GetMaterial(), Systems("Embers").back()->GetMaterial());

  DamageFx::Create(
      ship, [this] { return health; }, nullptr, 9, 1.6f);
  health = 0.1f;
  RunFor(0.01);
  // The damage fire ends in the same frame in which the ship goes out of sight. Ending it takes
  // away its tint, yet the pearl's own dark tint has to be there afterwards, even though the
  // embers have stopped.
  health = 1;
  unseen = true;
  RunFor(0.01);
  EXPECT_FALSE(Systems("Embers").front()->IsPlaying());
  EXPECT_EQ(planks.colorOverride, BurnedTint);
  // Being hidden, unlike being out of sight, does take the tint off.
  hidden = true;
  RunFor(0.01);
  EXPECT_FALSE(planks.colorOverride);
}

TEST_F(ShipFx, FrostMistStopsOutOfSightWhileTheLampsBurnOn) {
  bool unseen = false;
  BuildDesign(21, {.unseen = [&] { return unseen; }});
  RunFor(0.3);
  // Six systems are the lamps, which go on below; the other six are the mist, which stops out of
  // sight.
  EXPECT_EQ(Playing(), 3 * 2 + 6);
  EXPECT_GT(Systems("Halo").front()->ParticleCount(), 0);
  // The last halo is still empty while the first has particles: the lamps do not start together.
  EXPECT_EQ(Systems("Halo").back()->ParticleCount(), 0);
  unseen = true;
  RunFor(0.01);
  EXPECT_EQ(Playing(), 3 * 2);
}

TEST_F(ShipFx, NinePurpleLightsBlinkAndComeBackWithTheirDesign) {
  Node& design = BuildDesign(2);
  PurpleAura::Attach(design);
  PurpleAura::Attach(design);
  RunFor(0.01);
  // Switching the design off and on again has to bring the lights back within a frame.
  design.SetActive(false);
  design.SetActive(true);
  RunFor(0.01);
  EXPECT_EQ(Count(Particles("PurpleLights")), 2 * 9);
  EXPECT_GT(Count(Particles("PurpleHalo")), 15);
  // The light is at half by 0.09, full at 0.25 and dark at 0.6; at 1.42 it is at half again, so
  // the blinking repeats.
  for (const auto& [time, light] : {std::pair(0.0, 0.0f), {0.09, 0.5f}, {0.25, 1}, {1.42, 0.5f}, {0.6, 0}}) {
    EXPECT_NEAR(PurpleAura::Blink(time, 1, 0), light, 1e-4f) << time;
  }
}

TEST_F(ShipFx, WakeStarsAndMistStayBehindAndATeleportLeavesNoStreak) {
  ShipWake::Create(ship, 9, 1, true);
  // The second call has to find the wake that is already there; otherwise two systems named WakeL
  // would be counted below.
  ShipWake::Create(ship, 9, 1, true);
  WindTrailFx::Create(ship, -4.5f).SetEmitting(true);
  Sail(North * 10.0f, 3);
  ASSERT_EQ(Count(Systems("WakeL")), 1);
  for (const char* name : {"WakeL", "PuffR", "BlueStars", "BlueSmoke"}) {
    // The first particle of each lies behind the stern, 4.5 units back from the middle, so it
    // stayed in the world and was not carried along.
    EXPECT_LT(Particles(name).at(0).position.z, ship.Position().z - 4.5f) << name;
  }
  EXPECT_THAT(Particles("WakeL").back().velocity, IsAt(-1.76f, 0, 0));

  // Thirteen units within one frame are a teleport. Emitting along that way would draw a streak,
  // so the wake is emptied and stays empty for the next frames too.
  ship.SetPosition(ship.Position() + East * 13.0f);
  for (int frame = 0; frame < 5; ++frame) {
    RunFor(FrameTime);
    EXPECT_TRUE(Particles("WakeL").empty());
  }
}

TEST_F(ShipFx, AWindTrailStartsSilentFadesOutAndCanBeForcedOnAgain) {
  WindTrailFx& trail = WindTrailFx::Create(ship, -4.5f);
  RunFor(0.5);
  EXPECT_TRUE(Particles().empty());
  trail.SetEmitting(true);
  RunFor(0.5);
  trail.SetEmitting(false);
  // Smoke is gone 0.76 s after the stop, while the stars last longer and are gone by 1.12 s.
  RunFor(0.76);
  EXPECT_TRUE(Particles("BlueSmoke").empty());
  EXPECT_FALSE(Particles("BlueStars").empty());
  RunFor(0.36);
  EXPECT_TRUE(Particles().empty());

  trail.SetEmitting(true);
  Systems("BlueStars").front()->Stop();
  // Asking for what is already set does nothing, so the stopped stars stay off and three of four
  // systems play. Only the forced call starts all of them anew.
  trail.SetEmitting(true);
  EXPECT_EQ(Playing(), 3);
  trail.SetEmitting(true, true);
  EXPECT_EQ(Playing(), 4);
}

TEST_F(ShipFx, AWakeTurnsAboutHidesAndGoesWithItsShip) {
  const Node& wake = ShipWake::Create(ship, 9, 1, true).GetNode();
  Sail(North * 10.0f, 1);
  // Three seconds on the opposite course give the wake time to turn round completely.
  Sail(North * -10.0f, 3);
  EXPECT_THAT(wake.Forward(), IsAt(0, 0, -1));
  ship.opacity = 0;
  Sail(North * -10.0f, 0.1);
  EXPECT_TRUE(Particles().empty());
  ship.Destroy();
  RunFor(0.01);
  // The wake has to remove itself once its ship is destroyed; nothing may remain in the scene.
  EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(ShipFx, CindersComeInFitsAndOnlySomeAreFlung) {
  // The long lifetime keeps cinders from dying during the test, so the count only grows.
  ParticleSystem& cinders = AddParticles(ship, "Cinders", {.lifetime = 100}, {});
  cinders.GetNode().Add<RandomBurstEmitter>();
  cinders.GetNode().Add<ParticleFlinger>();
  RunFor(0.19);
  EXPECT_EQ(cinders.ParticleCount(), 0);
  RunFor(0.72);
  EXPECT_GE(cinders.ParticleCount(), 2);

  cinders.Clear();
  cinders.Emit(1000);
  RunFor(0.01);
  int flung = 0;
  for (const Particle& cinder : cinders.Particles()) flung += glm::length(cinder.velocity) > 2 ? 1 : 0;
  // About three in ten are flung. With 1000 cinders the random spread is about 14, so a tolerance
  // of 50 lets chance failures be rare.
  EXPECT_NEAR(flung, 300, 50);
}

}  // namespace
}  // namespace saltmere

/*
 * Fires cannonballs, harpoons, blasts and snow bursts in an empty scene and follows them from
 * launch to removal. The checks are tied to flight time: a test runs frames up to a moment just
 * before or after an event, then counts visible balls, particles and recorded sounds. Many end by
 * asking for an empty scene, which shows that an effect cleans up after itself. Others cover draw
 * order, made meshes and sound volume.
 */
#include "client/fx/above_sprites.h"
#include "client/fx/ball_art.h"
#include "client/fx/cannonball.h"
#include "client/fx/fx_materials.h"
#include "client/fx/harpoon_projectile.h"
#include "client/fx/snow_burst_fx.h"
#include "client/fx/sound_fx.h"
#include "client/fx/tower_fx.h"
#include "client/ui/game_settings.h"
#include "fx_stage.h"

namespace saltmere {
namespace {

using namespace CannonVolley;
using testing::StartsWith;

constexpr Vec3 Mark{-20, 0, 0};
constexpr Broadside Galleon{.shipLength = 9, .targetSpread = 1.3f};

struct ShotFx : FxStage {
  std::vector<Cannonball*> Balls() const { return scene.Root().GetAll<Cannonball>(); }
  // Counts visible meshes only. A ball that waits for its turn or has landed is still in Balls(),
  // but its mesh is switched off and not counted here.
  int Flying() const { return Count(scene.Root().GetAll<MeshRenderer>()); }
};

TEST_F(ShotFx, AnOwnVolleyLeavesTheNearSideIsHeardTwiceAndLeavesNothingBehind) {
  Fire(scene, {.target = Mark, .fireVolume = 1, .hitVolume = SoundFx::OwnHitVolume}, Galleon);
  // The number of balls varies from shot to shot, so only its range is fixed.
  ASSERT_THAT(Count(Balls()), testing::AllOf(testing::Ge(6), testing::Le(8)));
  // The target lies at negative x, so all balls start on that side of the hull. Along the ship
  // they spread from about -2.88 to 2.88, with a little scatter.
  for (const Cannonball* ball : Balls()) EXPECT_FLOAT_EQ(ball->GetNode().Position().x, -1.1f);
  EXPECT_NEAR(Balls().front()->GetNode().Position().z, -2.88f, 0.3f);
  EXPECT_NEAR(Balls().back()->GetNode().Position().z, 2.88f, 0.3f);

  // The first ball leaves between 0.08 s and 0.1 s; until then nothing may be seen.
  RunFor(0.08);
  EXPECT_EQ(Flying(), 0);
  RunFor(0.02);
  EXPECT_GE(Flying(), 1);
  RunFor(1.4);
  // At 1.5 s all balls are in the air at once and only the firing has been heard. The single hit
  // sound comes with the landing, not one per ball.
  EXPECT_EQ(Flying(), Count(Balls()));
  EXPECT_EQ(Count(sounds), 1);
  RunFor(0.7);
  EXPECT_EQ(Flying(), 0);
  // Landing places are scattered around the mark, but no further than the target spread of 1.3.
  for (const Cannonball* ball : Balls()) EXPECT_LE(DistanceXZ(ball->GetNode().Position(), Mark), 1.3f);
  ASSERT_EQ(Count(sounds), 2);
  EXPECT_THAT(sounds[0].name, StartsWith("Sounds/cannon_fire_"));
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.9f);
  EXPECT_THAT(sounds[1].name, StartsWith("Sounds/cannon_hit_"));
  EXPECT_FLOAT_EQ(sounds[1].volume, 0.24f);
  RunFor(5.3);
  EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(ShotFx, WithTrailsOffOnlyBallsAndFireworksRemain) {
  GameSettings::CannonTrails.Set(false);
  // Particles expected from each kind at 1.6 s, just after the landing. With trails off, whatever
  // is counted then comes from the firework, and kinds with 0 have none.
  const std::pair<Kind, int> fireworks[] = {
      {Kind::Hollow, 47}, {Kind::Elite, 0}, {Kind::Xmas, 29}, {Kind::Snow, 0}, {Kind::Ice, 0}};
  for (const auto& [kind, sparks] : fireworks) {
    FireSingle(scene, {.kind = kind, .target = Mark}, Up);
    RunFor(1);
    EXPECT_GE(Flying(), 1);
    EXPECT_EQ(Particles().empty(), kind != Kind::Xmas) << "only the New-Year ball glows by itself";
    RunFor(0.6);
    EXPECT_EQ(Count(Particles()), sparks);
    // Lets everything die out, so that the next kind is counted from zero.
    RunFor(6);
  }
  // The shots name no volume for firing or hitting, and so stay silent.
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ShotFx, ABallLingersAtTheTopAndBendsAfterItsTargetWhileThatLasts) {
  // An even flight would give 0.25 and 0.75. Here the ball is ahead at first and behind later: the
  // middle half of the time covers only about 0.4 of the way, which slows it around the top.
  EXPECT_NEAR(FlightCurve(0.25f), 0.2985f, 0.001f);
  EXPECT_NEAR(FlightCurve(0.75f), 0.697f, 0.001f);

  Node* const targets[] = {&scene.Create("Far", Mark + North * 7.0f), &scene.Create("Near", Mark + North)};
  // The only candidate is 7 units from the mark, too far to count as the target. With the second
  // one, 1 unit away, there is something to follow.
  EXPECT_EQ(NearestTargetTransform({targets, 1}, Mark), nullptr);
  FireSingle(scene, {.target = Mark, .follow = NearestTargetTransform(targets, Mark)}, Up);
  targets[1]->SetPosition(Mark + North * 11.0f);
  RunFor(1.4);
  EXPECT_FALSE(Particles("Smoke").empty());
  // The target disappears in mid-flight. The ball has to cope with that and keep the bend it has:
  // it ends at 8, neither back at the mark nor all the way at 11.
  targets[1]->Destroy();
  RunFor(0.2);
  EXPECT_NEAR(Balls().front()->GetNode().Position().z, 8, 0.1f);
}

TEST_F(ShotFx, EveryPartOfEveryBallAndFireworkIsDrawnOverTheShipsPictures) {
  // Two of each kind, so that the check for shared materials has something to compare.
  for (const Kind kind : {Kind::Hollow, Kind::Elite, Kind::Xmas, Kind::Snow, Kind::Ice}) {
    FireSingle(scene, {.kind = kind, .target = Mark}, Up);
    FireSingle(scene, {.kind = kind, .target = Mark}, Up);
  }
  RunFor(1.55);
  ASSERT_FALSE(Systems("Burst").empty()) << "the fireworks have burst";

  std::map<std::string, const Material*> drawn;
  // Includes inactive nodes, or balls and parts that are switched off at this moment would go
  // unchecked.
  for (const Renderer* renderer : scene.Root().GetAll<Renderer>(Search::IncludeInactive)) {
    EXPECT_EQ(renderer->sortingOrder, AboveSpriteOrder) << renderer->GetNode().name;
    for (const MaterialPtr& material : renderer->materials) {
      EXPECT_GT(material->queue, TransparentQueue) << material->name;
      // The first material of a name is remembered, and emplace leaves it in place for later ones,
      // so a second copy under the same name shows up as a different pointer.
      const auto [known, fresh] = drawn.emplace(material->name, material.get());
      EXPECT_EQ(known->second, material.get()) << "one copy of " << material->name << " for all balls";
    }
  }
  // Higher queues are drawn later. The sparks, their cores and the star come last, over the balls
  // and the smoke.
  const std::pair<const char*, int> queues[] = {{"Ball_Hollow_AboveSprites", 3050},
                                                {"Ball_Elite_AboveSprites", 3050},
                                                {"Ball_Xmas_AboveSprites", 3050},
                                                {"Ball_Snow_AboveSprites", 3050},
                                                {"Ball_Ice_AboveSprites", 3001},
                                                {"Ball_IceCore_AboveSprites", 3001},
                                                {"FireFx_AboveSprites", 3001},
                                                {"FireSmoke_AboveSprites", 3001},
                                                {"SoftDotAlpha_AboveSprites", 3001},
                                                {"IceGlitterMat_AboveSprites", 3001},
                                                {"XmasSparkMat", 3090},
                                                {"XmasCoreMat", 3095},
                                                {"Star", 3100}};
  for (const auto& [name, queue] : queues) {
    ASSERT_TRUE(drawn.contains(name)) << name;
    EXPECT_EQ(drawn[name]->queue, queue) << name;
  }
  // The raised queue belongs to the copies; changing the original would move the other effects
  // that use it in front of the ships as well.
  EXPECT_EQ(GetFireMaterial()->queue, TransparentQueue) << "what the other effects share stays as it was";
}

TEST_F(ShotFx, TheMadeBallsFaceOutwards) {
  for (const auto& [mesh, vertices] : {std::pair(CarvedIceMesh(), 240), std::pair(LumpySnowMesh(), 162)}) {
    EXPECT_EQ(Count(mesh->Vertices()), vertices);
    // The meshes are built around the origin, so a normal that points outwards forms a positive
    // product with its own position.
    for (const MeshVertex& vertex : mesh->Vertices()) EXPECT_GT(glm::dot(vertex.normal, vertex.position), 0);
  }
}

TEST_F(ShotFx, AHarpoonArcsAndSurvivesAShotAtItsOwnPlace) {
  const Node& flying = HarpoonProjectile::Launch(scene, {}, Mark, White, 1).GetNode();
  // Start and end are the same, so there is no direction to turn to. The harpoon has to keep a
  // valid one instead of normalising a zero vector.
  const Node& still = HarpoonProjectile::Launch(scene, Mark, Mark, White, 0).GetNode();
  EXPECT_THAT(still.Forward(), IsAt(0, 0, 1));
  RunFor(0.5);
  // Halfway there it is at the top of its arc, 2 units up, and therefore level.
  EXPECT_THAT(flying.Position(), IsAt(-10, 2, 0));
  EXPECT_THAT(flying.Forward(), IsAt(-1, 0, 0));
  RunFor(0.6);
  EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(ShotFx, SoundsFadeWithDistanceNeverRepeatAndObeyTheOptions) {
  // Half the volume is left at 25 units and none at 60, while a hit 5 units away is heard in full.
  EXPECT_FLOAT_EQ(SoundFx::DistanceVolume({}, {25, 9, 0}), 0.5f);
  EXPECT_EQ(SoundFx::DistanceVolume({}, {60, 0, 0}), 0);
  EXPECT_EQ(SoundFx::RemoteHitVolume({}, {5, 0, 0}), 1);

  GameSettings::EffectsVolume.Set(50);
  for (int i = 0; i < 40; ++i) SoundFx::CannonHit(1);
  GameSettings::EffectsOn.Set(false);
  SoundFx::CannonHit(1);
  // Forty, not 41: the hit after effects were switched off is not played at all.
  ASSERT_EQ(Count(sounds), 40);
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.4f);
  // Only neighbours have to differ, as a name may come back later. Forty hits in a row make it
  // very unlikely that a purely random choice would pass.
  for (int i = 1; i < 40; ++i) EXPECT_NE(sounds[i].name, sounds[i - 1].name);
}

TEST_F(ShotFx, ABlastGrowsWithItsSizeButNeverThinsOut) {
  // Below size 1 the counts do not shrink, so 0.5 gives the same as 1. At 2.5 flames and sparks
  // double, and puffs go from 10 to 17.
  const std::tuple<float, int, int, int> blasts[] = {{0.5f, 18, 22, 10}, {1, 18, 22, 10}, {2.5f, 36, 44, 17}};
  for (const auto& [size, flames, sparks, puffs] : blasts) {
    TowerFx::Explosion(scene, Mark, size);
    RunFor(0.1);
    EXPECT_EQ(Count(Particles("Alev")), flames);
    EXPECT_EQ(Count(Particles("Kivilcim")), sparks);
    EXPECT_EQ(Count(Particles("Duman")), puffs);
    RunFor(1.35);
    EXPECT_EQ(Playing(), 0);
    RunFor(2.57);
    // The blast has to be gone completely before the next size, whose particles would otherwise be
    // counted together with it.
    EXPECT_EQ(scene.ObjectCount(), 0);
  }
}

TEST_F(ShotFx, ASnowmanBurstsOnce) {
  // The height that is passed in, 7, is not used; the burst sits at 1.35.
  EXPECT_THAT(SnowBurstFx::Spawn(scene, {3, 7, 4}, 9).Position(), IsAt(3, 1.35f, 4));
  RunFor(0.1);
  EXPECT_EQ(Count(Particles()), 307);
  RunFor(1);
  // Everything was thrown out at the start, so no system plays any more, though the flakes go on
  // falling until about 5.2 s. The node itself is removed after them.
  EXPECT_EQ(Playing(), 0);
  RunFor(4.1);
  EXPECT_TRUE(Particles().empty());
  RunFor(0.82);
  EXPECT_EQ(scene.ObjectCount(), 0);
}

}  // namespace
}  // namespace saltmere

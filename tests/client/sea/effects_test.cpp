/*
 * Checks what the sea shows and sounds for state and calls that come from the server: flames,
 * stars, cannonballs and blasts. Particle systems are counted by their node's name in the client's
 * scene, balls by their component, and shots by the volumes that the audio reports. The server's
 * ship is changed or a call is sent, some steps pass, and then the counts are read.
 */
#include "client/fx/cannonball.h"
#include "client/sea/at_sea.h"
#include "game/data/npc_kinds.h"
#include "game/data/ship_design_db.h"
#include "game/data/stock.h"
#include "game/population/island_tower.h"
#include "game/population/npc_ship.h"
#include "game/population/protocol.h"
#include "game/population/tower_protocol.h"
#include "game/population/tower_services.h"
#include "platform/audio/audio.h"
#include "platform/gui/current.h"
#include "platform/particles/particle_system.h"

namespace saltmere {
namespace {

struct SeaEffects : testing::Test, AtSea {
  SeaEffects() : AtSea({}, {.shippedMaps = true}) {}

  // Among the systems of the sea whose node has that name.
  int Playing(std::string_view name) {
    int count = 0;
    for (const ParticleSystem* system : Sea().scene.Root().GetAll<ParticleSystem>()) {
      // A system that has stopped may still be in the scene, so the name alone does not count.
      count += system->GetNode().name == name && system->IsPlaying() ? 1 : 0;
    }
    return count;
  }

  int Balls() { return Count(Sea().scene.Root().GetAll<CannonVolley::Cannonball>()); }

  ShipCombat& ship = screen.OnServer();
};

TEST_F(SeaEffects, FollowTheShipsHealthWindAndDesign) {
  // Fire starts below 30 percent: 29 lights three flames and 30 none. Going from 29 up to 30 also
  // shows that they go out again.
  for (const auto& [percent, fires] : {std::pair(29, 3), {30, 0}}) {
    ship.hp = ship.maxHp / 100 * percent;
    screen.Steps(2);
    EXPECT_EQ(Playing("Flames"), fires) << percent;
  }
  EXPECT_EQ(Playing("BlueStars"), 0);
  ship.windEnd = ship.NetworkTime() + 60;
  ship.designId = ShipDesignDB::BlackPearlDesign;
  screen.Steps(3);
  EXPECT_EQ(Playing("BlueStars"), 1);
  EXPECT_EQ(Playing("Embers"), 3);
  ship.designId = ShipDesignDB::LotteryDesign;
  screen.Steps(3);
  EXPECT_EQ(Playing("Embers"), 0);
  EXPECT_EQ(Playing("PurpleHalo"), 1);
}

TEST_F(SeaEffects, AnOwnVolleyHitsSoftlyAndAnothersFadesWithDistanceButHitsLoudly) {
  NpcShip& npc = Population().spawner.SpawnNpc(0, KindBoat, Vec3(25, 0, 0));
  std::vector<float> volumes;
  // Volumes are gathered in the order of play, which the comparison at the end relies on.
  Gui::GetAudio().played.Connect([&](std::string_view, float volume) { volumes.push_back(volume); });
  screen.Step();
  const float distance = DistanceXZ(npc.Position(), ship.Position());

  npc.Send(RpcNpcShoot, ship.Position());
  screen.Steps(2);
  EXPECT_NEAR(Balls(), 4, 1);
  // This lets the first volley finish, so that its balls are not counted with the second.
  world.Run(8s);
  ship.AsTarget().Send(RpcShoot, Vec3(20, 0, 0), HollowCannon);
  world.Run(2s);
  EXPECT_NEAR(Balls(), 7, 1);
  ASSERT_EQ(Count(volumes), 4);
  // In order: the other ship's shot, its hit, the own shot, the own hit. At a distance of 25 the
  // first is 0.9 * (1 - 25 / 50) = 0.45.
  const float expected[] = {0.9f * (1 - distance / 50), 0.8f, 0.9f, 0.24f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(volumes[i], expected[i], 0.02f) << i;
}

TEST_F(SeaEffects, ATowerFlashesAsItFiresAndItsBlastWaitsForTheBall) {
  TowerServices& rules = world.Server().TowerRules();
  rules.SpawnTowers();
  IslandTower& tower = *rules.towers.Find("map0_tower2");
  // The ship is brought to the tower so that its effects take place within sight.
  MoveShip(tower.Position());
  world.Run(1s);
  tower.Send(TowerCalls::RpcShoot, 0, Vec3());
  tower.Send(TowerCalls::RpcBlast, 1.0f, 0.5f);
  screen.Steps(2);
  EXPECT_GE(Playing("Alev"), 1);
  EXPECT_GE(Balls(), 1);
  // After two steps the blast must still be waiting; the 0.6 s that follow outlast the 0.5 given
  // to RpcBlast.
  EXPECT_EQ(Playing("Kivilcim"), 0);
  world.Run(0.6s);
  EXPECT_EQ(Playing("Kivilcim"), 1);
}

}  // namespace
}  // namespace saltmere

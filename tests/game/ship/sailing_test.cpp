#include <gmock/gmock.h>

#include "game/world/map_data.h"
#include "platform/core/random.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

TEST(Sailing, ANewShipZigzagsAtEightUnitsASecond) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  ShipCombat& ship = ali.OnServer();
  Place(ship, 0);
  ali.Send(CmdMoveTo, {10.24f, 0, 0});
  ASSERT_EQ(ship.controller.route.path.size(), 7u) << "its own place, and six legs";
  EXPECT_LT(DistanceXZ(ship.controller.route.path[1], {1.707f, 0, 1.707f}), 0.001f);

  world.Run(1.75s);
  EXPECT_TRUE(ship.controller.IsMoving());
  world.Run(0.3s);
  EXPECT_LT(DistanceXZ(ali.Ship().Position(), {10.24f, 0, 0}), 0.001f);
}

TEST(Sailing, APictureKeepsToTheLatticeAndTheSameSpotIsNotPlannedTwice) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  ShipCombat& ship = ali.OnServer();
  Place(ship, 0);
  ali.Send(CmdSetZigzag, false);
  ali.Send(CmdMoveTo, {10.24f, 0, 0});
  EXPECT_EQ(ship.controller.route.path.size(), 7u) << "the starting ship is a picture";

  ship.designId = 1;
  ali.Send(CmdMoveTo, {10.7f, 0, 0});
  EXPECT_EQ(ship.controller.route.path.size(), 7u) << "under 0.6 from the goal while sailing";
  ship.controller.ServerStop();
  ali.Send(CmdMoveTo, {10.7f, 0, 0});
  EXPECT_EQ(ship.controller.route.path.size(), 1u) << "a model sails straight";
}

TEST(Sailing, AShipReachesAnyWaterOfAShippedMapWithoutTouchingLand) {
  TestWorld world({.shippedMaps = true});
  TestClient& ali = world.Join("Ali");
  ShipCombat& ship = ali.OnServer();
  const MapData& maps = world.Context().maps;
  Random random(7);
  for (int trip = 0; trip < 48; ++trip) {
    const int map = trip % MapData::MapCount;
    ship.Whole().Teleport(maps.RandomOpenWater(random, 3, false, map, 5), 0);
    const Vec3 goal = maps.RandomOpenWater(random, 3, false, map, 5);
    ali.Send(CmdMoveTo, goal);
    world.RunUntil([&] { return !ship.controller.IsMoving() || !maps.IsWater(ship.Position()); }, 5min);
    ASSERT_TRUE(maps.IsWater(ship.Position())) << trip;
    EXPECT_LT(DistanceXZ(ship.Position(), goal), 3) << trip;
  }
}

TEST(Sailing, APointThatIsNoWaterIsNoOrder) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  for (const float x : {std::nanf(""), INFINITY, 1e30f, 300.0f}) {
    ali.Send(CmdMoveTo, {x, 0, 0});
    EXPECT_FALSE(ali.OnServer().controller.IsMoving()) << x;
  }
}

TEST(Travel, ATeleportCostsOneUnitOnlyWhenItHappens) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  const auto& arrivals = ali.Record(TargetMapChangedRpc);
  ali.Send(CmdBeginTeleport, 2);
  EXPECT_EQ(ali.LastToast(), "Harita 2-1 haritası için Korsanlık Level 2 gerekli");
  ali.Send(CmdBeginTeleport, 1);
  ali.Send(CmdMoveTo, {0, 0, 0});
  EXPECT_EQ(ali.LastToast(), "Işınlanma iptal edildi");

  ali.Send(CmdBeginTeleport, 1);
  world.Run(9.9s);
  EXPECT_EQ(ali.Ship().Map(), 0);
  world.Run(0.2s);
  EXPECT_EQ(ali.Ship().Map(), 1);
  EXPECT_EQ(ali.Ship().Stock(StockTeleport), 999'999);
  EXPECT_THAT(arrivals, testing::ElementsAre(std::tuple("Harita 1-2")));
}

TEST(Travel, APortalLeadsOnOnlyAtTheEdgeAndWithTheLevel) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  const auto jumpFrom = [&](float x, float z) {
    Place(ali.OnServer(), 0, x, z);
    ali.Send(CmdChangeMap);
    return ali.OnServer().Map();
  };
  EXPECT_EQ(jumpFrom(0, 0), 0);
  EXPECT_EQ(jumpFrom(0, 200), 0);
  EXPECT_EQ(ali.LastToast(), "Harita 2-1 haritasına geçmek için Korsanlık Level 2 gerekli");
  EXPECT_EQ(jumpFrom(200, 100.4f), 1);
  EXPECT_EQ(ali.Ship().Heading(), 90);
}

TEST(Items, TheWindStoneSpeedsTheShipUpAndThenMustRest) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  ali.Send(CmdUseItem, ItemWind);
  EXPECT_EQ(ali.Ship().SpeedMultiplier(), 1.25f);
  world.Run(12.1s);
  ali.Send(CmdUseItem, ItemWind);
  EXPECT_EQ(ali.LastToast(), "Rüzgar Taşı 3 sn sonra hazır");
  EXPECT_EQ(ali.Ship().Stock(StockWind), 999'999);
}

}  // namespace
}  // namespace saltmere

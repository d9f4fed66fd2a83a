#include <gmock/gmock.h>

#include "game/host/game_server.h"
#include "game/ship/ship_services.h"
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

// Sixty orders in one frame and then thirty a second, between far corners of a shipped map: the ship's
// searches stay within its budget, and the last order gets the path that it would have had alone.
TEST(Sailing, AFloodOfFarOrdersSearchesNoMoreThanTheBudgetAndSailsTheLast) {
  TestWorld world({.shippedMaps = true});
  TestClient& ali = world.Join("Ali");
  ShipCombat& ship = ali.OnServer();
  MapData& maps = world.Context().maps;
  const Movement& movement = world.Server().ShipRules().movement;
  // Between these corners of this map lies the costliest search of the shipped maps.
  constexpr int Map = 3;
  Random random(3);
  const auto nearCorner = [&](float east, float north) {
    const Vec3 corner = MapData::Get(Map).center + Vec3(east, 0, north) * (0.45f * MapSize);
    return maps.OpenWaterNear(random, Map, corner, 1);
  };
  const Vec3 start = nearCorner(-1, 1), goals[] = {nearCorner(1, -1), nearCorner(1, 1)};
  ship.Whole().Teleport(start, 0);
  world.Step();

  const int64_t before = movement.SearchWork();
  int64_t lastFrame = before;
  const auto expectAFrameWithinItsShare = [&] {
    world.Step();
    EXPECT_LE(movement.SearchWork() - lastFrame, Movement::SearchWorkPerFrame);
    lastFrame = movement.SearchWork();
  };
  for (int i = 0; i < 60; ++i) ali.net.Send(CmdMoveTo, goals[i % 2]);
  expectAFrameWithinItsShare();
  constexpr int FloodFrames = 3 * 30 + 1;
  Vec3 latticeStart;
  for (int frame = 0; frame < FloodFrames; ++frame) {
    // A ship on the lattice finishes the leg that it is on.
    const Route& route = ship.controller.route;
    latticeStart = route.IsMoving() ? route.NextWaypoint() : ship.Position();
    ali.net.Send(CmdMoveTo, goals[frame % 2]);
    expectAFrameWithinItsShare();
  }
  EXPECT_LE(movement.SearchWork() - before, Movement::SearchWorkSaved + 4 * Movement::SearchWorkPerSecond);

  const Vec3 last = goals[(FloodFrames - 1) % 2];
  std::vector<Vec3> alone;
  ASSERT_TRUE(maps.FindPath(ship.Position(), last, alone));
  if (ship.Lattice()) maps.LatticePath(latticeStart, alone);
  const int64_t floodWork = movement.SearchWork();
  EXPECT_TRUE(world.RunUntil([&] { return !ship.controller.planning; }, 10s));
  EXPECT_GT(movement.SearchWork() - floodWork, 3 * Movement::SearchWorkPerFrame) << "it took frames";
  EXPECT_EQ(ship.controller.route.path, alone);
  EXPECT_TRUE(world.RunUntil([&] { return !ship.controller.IsMoving(); }, 5min));
  EXPECT_LT(DistanceXZ(ship.Position(), last), 1);
}

// A stop, as a teleport or sinking gives, ends a search that is still going on: the ship does not sail off
// later by a route from where it was.
TEST(Sailing, AStopEndsTheSearchForARoute) {
  TestWorld world({.shippedMaps = true});
  TestClient& ali = world.Join("Ali");
  ShipCombat& ship = ali.OnServer();
  MapData& maps = world.Context().maps;
  Random random(3);
  const auto nearCorner = [&](float east, float north) {
    return maps.OpenWaterNear(random, 3, MapData::Get(3).center + Vec3(east, 0, north) * (0.45f * MapSize),
                              1);
  };
  ship.Whole().Teleport(nearCorner(-1, 1), 0);
  world.Step();
  ali.Send(CmdMoveTo, nearCorner(1, -1));
  ASSERT_TRUE(ship.controller.planning);
  ship.controller.ServerStop();
  const Vec3 stopped = ship.Position();
  world.Run(10s);
  EXPECT_FALSE(ship.controller.IsMoving());
  EXPECT_EQ(ship.Position(), stopped);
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

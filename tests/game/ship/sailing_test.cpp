#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "game/host/game_server.h"
#include "game/ship/ship_services.h"
#include "game/world/map_data.h"
#include "platform/core/random.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

// A frame or a ship's share may be passed by the one line for room that was begun within it: across a whole
// map, a line looks at about 130 points.
constexpr int64_t OneLongLine = 20;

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
// searches stay within its budget, each runs to its end while the newest order waits, and the last order
// gets the path that it would have had alone from where the ship was when its search began.
// Map 3 of the shipped maps, between whose corners lies the costliest search of them all.
class FarSea : public testing::Test {
 protected:
  static constexpr int Map = 3;

  Vec3 NearCorner(float east, float north) {
    const Vec3 corner = MapData::Get(Map).center + Vec3(east, 0, north) * (0.45f * MapSize);
    return maps.OpenWaterNear(random, Map, corner, 1);
  }

  TestWorld world{{.shippedMaps = true}};
  TestClient& ali = world.Join("Ali");
  ShipCombat& ship = ali.OnServer();
  MapData& maps = world.Context().maps;
  Random random{3};
};

TEST_F(FarSea, AFloodOfFarOrdersSearchesNoMoreThanTheBudgetAndSailsTheLast) {
  const Movement& movement = world.Server().ShipRules().movement;
  const Vec3 start = NearCorner(-1, 1), goals[] = {NearCorner(1, -1), NearCorner(1, 1)};
  ship.Whole().Teleport(start, 0);
  world.Step();

  // A waiting order's search begins in the frame after a route comes: from where the ship is then, and a
  // ship on the lattice finishes the leg that it is on.
  const Route& route = ship.controller.route;
  std::vector<Vec3> lastRoute;
  struct Start {
    Vec3 from, latticeStart;
  };
  std::vector<Start> starts;
  int routes = 0;
  const auto step = [&] {
    world.Step();
    if (route.path == lastRoute) return;
    lastRoute = route.path;
    ++routes;
    starts.push_back({ship.Position(), route.IsMoving() ? route.NextWaypoint() : ship.Position()});
  };
  const int64_t before = movement.SearchWork();
  int64_t lastFrame = before;
  const auto expectAFrameWithinItsShare = [&] {
    step();
    EXPECT_LE(movement.SearchWork() - lastFrame, Movement::FirstSearchWork + OneLongLine);
    lastFrame = movement.SearchWork();
  };
  for (int i = 0; i < 60; ++i) ali.net.Send(CmdMoveTo, goals[i % 2]);
  expectAFrameWithinItsShare();
  constexpr int FloodFrames = 5 * 30 + 1;
  for (int frame = 0; frame < FloodFrames; ++frame) {
    ali.net.Send(CmdMoveTo, goals[frame % 2]);
    expectAFrameWithinItsShare();
  }
  EXPECT_LE(movement.SearchWork() - before, Movement::SearchWorkSaved + 6 * Movement::SearchWorkPerSecond);
  EXPECT_GE(routes, 1) << "the first search ended, and the ship sailed meanwhile";
  EXPECT_NE(ship.Position(), start);

  const Vec3 last = goals[(FloodFrames - 1) % 2];
  const int64_t floodWork = movement.SearchWork();
  const int routesOfTheFlood = routes;
  for (int frame = 0; frame < 30 * 30 && ship.controller.planning; ++frame) step();
  EXPECT_FALSE(ship.controller.planning);
  EXPECT_GT(routes, routesOfTheFlood);
  EXPECT_GT(movement.SearchWork() - floodWork, 3 * Movement::SearchWorkPerFrame) << "it took frames";
  ASSERT_GE(starts.size(), 2u);
  const Start& lastStart = starts[starts.size() - 2];
  std::vector<Vec3> alone;
  ASSERT_TRUE(maps.FindPath(lastStart.from, last, alone));
  if (ship.Lattice()) maps.LatticePath(lastStart.latticeStart, alone);
  EXPECT_EQ(route.path, alone);
  EXPECT_TRUE(world.RunUntil([&] { return !ship.controller.IsMoving(); }, 5min));
  EXPECT_LT(DistanceXZ(ship.Position(), last), 1);
}

// Forty-eight ships ordered across a shipped map in one frame: together their searches never cost a frame
// more than the server's limit, they take turns, and each ship still gets the path that it would have had
// alone.
TEST_F(FarSea, ManyFarOrdersInOneFrameShareTheLimitOfTheFrameAndKeepTheirPaths) {
  constexpr int Captains = 48;
  struct Captain {
    TestClient* client;
    Vec3 from, goal;
  };
  std::vector<Captain> captains;
  for (int i = 0; i < Captains; ++i) {
    TestClient& client = world.Join("Kaptan" + std::string(1, static_cast<char>('A' + i / 26)) +
                                    static_cast<char>('a' + i % 26));
    ShipCombat& each = client.OnServer();
    const float east = i % 2 ? 1 : -1;
    const Vec3 from = NearCorner(-east, east), goal = NearCorner(east, -east);
    each.Whole().Teleport(from, 0);
    captains.push_back({&client, each.Position(), goal});
  }
  world.Step();

  const Movement& movement = world.Server().ShipRules().movement;
  for (Captain& each : captains) each.client->net.Send(CmdMoveTo, each.goal);
  int64_t last = movement.SearchWork(), most = 0;
  const auto planning = [&] {
    return std::ranges::any_of(
        captains, [](const Captain& each) { return each.client->OnServer().controller.planning; });
  };
  // The frames in which the first and the last of them got their routes: all wait alike.
  int firstDone = -1, lastDone = -1;
  for (int frame = 0; frame < 60 * 30 && (frame == 0 || planning()); ++frame) {
    world.Step();
    const int64_t work = movement.SearchWork() - last;
    last = movement.SearchWork();
    EXPECT_LE(work, Movement::SearchWorkPerServerFrame + OneLongLine) << "frame " << frame;
    most = std::max(most, work);
    if (firstDone < 0 && !std::ranges::all_of(captains, [](const Captain& each) {
          return each.client->OnServer().controller.planning;
        })) {
      firstDone = frame;
    }
    lastDone = frame;
  }
  EXPECT_FALSE(planning());
  EXPECT_GE(most, Movement::SearchWorkPerServerFrame) << "the limit held them back";
  EXPECT_LT(lastDone - firstDone, 70) << "they took turns";

  for (int i = 0; i < Captains; ++i) {
    const Captain& each = captains[i];
    const ShipCombat& ship = each.client->OnServer();
    std::vector<Vec3> alone;
    ASSERT_TRUE(maps.FindPath(each.from, each.goal, alone));
    if (ship.Lattice()) maps.LatticePath(each.from, alone);
    EXPECT_TRUE(ship.controller.route.path == alone) << i;
  }
}

// Sixteen ships that have saved their allowances, ordered along the costliest route in one frame: the
// searches under way have a turn each at least every third frame, so that what they saved is spent over many
// frames, and yet each is planned about as soon as it would be alone.
TEST_F(FarSea, ShipsThatSearchAllAtOnceSpendWhatTheySavedOverManyFrames) {
  constexpr int Captains = 16;
  std::vector<TestClient*> clients;
  for (int i = 0; i < Captains; ++i) {
    TestClient& client = world.Join("Kaptan" + std::string(1, static_cast<char>('a' + i)));
    const float east = i % 2 ? 1 : -1;
    client.OnServer().Whole().Teleport(NearCorner(-east, east), 0);
    clients.push_back(&client);
  }
  world.Step();
  world.Skip(10s);
  const Movement& movement = world.Server().ShipRules().movement;
  for (int i = 0; i < Captains; ++i) {
    const float east = i % 2 ? 1 : -1;
    clients[i]->net.Send(CmdMoveTo, NearCorner(east, -east));
  }
  const auto planning = [&] {
    return std::ranges::count_if(clients,
                                 [](TestClient* each) { return each->OnServer().controller.planning; });
  };
  // All have begun within two frames, as new searches share three quarters of a frame.
  world.Step();
  world.Step();
  ASSERT_EQ(planning(), Captains) << "none of them is near enough to be planned at once";

  const int64_t turns = std::max(Movement::LeastTurnsPerServerFrame,
                                 (Captains + Movement::TurnEveryFrames - 1) / Movement::TurnEveryFrames);
  int64_t last = movement.SearchWork();
  int frames = 2;
  for (; planning() > 0 && frames < 60 * 30; ++frames) {
    world.Step();
    const int64_t work = movement.SearchWork() - last;
    last = movement.SearchWork();
    EXPECT_LE(work, turns * Movement::SearchWorkPerFrame + OneLongLine) << "frame " << frames;
  }
  EXPECT_EQ(planning(), 0);
  // Alone, the costliest search is planned within about 4.5 s, spending what it saved in its first frames.
  EXPECT_LT(frames, 145);
}

// Far orders once a second to a goal that shifts by a unit: every search ends, so the ship always sails
// by the newest route that it has and gets there.
TEST_F(FarSea, FarOrdersEverySecondStillBringTheShipThere) {
  ship.Whole().Teleport(NearCorner(-1, 1), 0);
  const Vec3 goal = NearCorner(1, -1);
  const Vec3 shifted = maps.OpenWaterNear(random, Map, goal + Vec3(1, 0, 0), 0.1f);
  ASSERT_GT(DistanceXZ(goal, shifted), 0.6f);
  world.Step();

  const Vec3 start = ship.Position();
  int seconds = 0;
  float sailed = 0;
  for (; seconds < 10 * 60 && DistanceXZ(ship.Position(), goal) > 2; ++seconds) {
    ali.Send(CmdMoveTo, seconds % 2 ? shifted : goal);
    const Vec3 from = ship.Position();
    world.Run(1s);
    if (seconds >= 5) {
      EXPECT_GT(DistanceXZ(ship.Position(), from), 1) << "it stood still in second " << seconds;
    }
    if (seconds < 20) sailed += DistanceXZ(ship.Position(), from);
  }
  EXPECT_LE(DistanceXZ(ship.Position(), goal), 2) << "from " << DistanceXZ(start, goal) << " away";
  EXPECT_GT(sailed, 100) << "in the first twenty seconds";
}

// A sailing ship that is given a far order sails on by its old route until the new one is found.
TEST_F(FarSea, ASailingShipSailsOnWhileItsNewRouteIsSearchedFor) {
  const Vec3 start = NearCorner(-1, 1);
  ship.Whole().Teleport(start, 0);
  world.Step();
  ali.Send(CmdMoveTo, maps.OpenWaterNear(random, Map, start + Vec3(40, 0, -40), 5));
  world.Run(2s);
  ASSERT_TRUE(ship.controller.route.IsMoving());

  ali.Send(CmdMoveTo, NearCorner(1, -1));
  ASSERT_TRUE(ship.controller.planning);
  int frames = 0;
  for (; ship.controller.planning && frames < 30 * 30; ++frames) {
    const Vec3 from = ship.Position();
    world.Step();
    ASSERT_GT(DistanceXZ(ship.Position(), from), 0.01f) << "frame " << frames;
  }
  EXPECT_GT(frames, 10) << "the search took frames";
  EXPECT_FALSE(ship.controller.planning);
  EXPECT_TRUE(ship.controller.route.IsMoving());
}

// A stop, as a teleport or sinking gives, ends a search that is still going on: the ship does not sail off
// later by a route from where it was.
TEST_F(FarSea, AStopEndsTheSearchForARoute) {
  ship.Whole().Teleport(NearCorner(-1, 1), 0);
  world.Step();
  ali.Send(CmdMoveTo, NearCorner(1, -1));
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

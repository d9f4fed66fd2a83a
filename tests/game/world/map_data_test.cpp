/*
 * Checks the geometry of the eight maps, the land masks loaded for them, the portals between them
 * and the grid that finds nearby items. Map centres lie 600 apart along x, and each map reaches
 * 204.8 to every side. Small masks and random data are made in the tests and compared with slow
 * but simple calculations; the last tests sail and search the shipped maps themselves.
 */
#include <gmock/gmock.h>

#include <set>

#include "game/world/cell_grid.h"
#include "game/world/masks.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/random.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace saltmere {
namespace {

using enum MapEdge;

// Two ints for width and height, then one byte per cell, where 0 is water and anything else land.
// The cells need not match the size, which lets tests build damaged files.
std::string MaskFile(int w, int h, const std::string& cells) {
  const int header[]{w, h};
  return std::string(reinterpret_cast<const char*>(header), sizeof header) + cells;
}

TEST(MapDataTest, KnowsWhichMapAndSquareAPointIsOn) {
  // Indexes outside 0 to 7 are pulled to the nearest map, here -3 to 0 and, below, 12 to 7.
  EXPECT_EQ(MapData::Get(-3).maskResource, "MapMask");
  EXPECT_EQ(MapData::Get(1).minimapResource, "UI/Minimap3");
  EXPECT_EQ(MapData::Get(12).name, "Harita 4-2");
  EXPECT_EQ(MapData::Tier(5), 3);
  // The border between two maps is halfway, at 300, and the halfway point itself belongs to the
  // lower map. Endless distances end at the first or last map, and NAN counts as map 0.
  for (const auto& [x, map] : {std::pair{300.0f, 0}, {301, 1}, {900, 1}, {-1e30f, 0}, {1e30f, 7}, {NAN, 0}}) {
    EXPECT_EQ(MapData::MapIndexAt({x, 0, 0}), map) << x;
  }
  EXPECT_EQ(MapData::CoordLabel({-204, 0, 204}), "AA-1");
  // A square is 409.6 / 40 = 10.24 wide. On map 1 this x is 205.8 from the west edge, column 21; z
  // is 266.8 from the north edge, the 27th row, which follows AZ as BA.
  EXPECT_EQ(MapData::CoordLabel({601, 0, -62}), "BA-21");
  EXPECT_EQ(MapData::CoordLabel({299, 0, -999}), "BN-40");
  // Exactly on the east and the south edge: within the map's 40 still.
  EXPECT_EQ(MapData::CoordLabel({804.8f, 0, -204.8f}), "BN-40");

  const MapData sea = MapData::OpenSea();
  // The west and north edges belong to the water, the east and south edges do not.
  EXPECT_TRUE(sea.IsWater({-204.8f, 0, 204.8f}));
  for (const Vec3& point : {Vec3(204.8f, 0, 0), Vec3(0, 0, -204.8f), Vec3(300, 0, 0), Vec3(NAN)}) {
    EXPECT_FALSE(sea.IsWater(point));
  }
  EXPECT_EQ(sea.Clearance({300, 0, 0}), 0);
  // Only 0.8 from the west edge, yet 255 cells of 0.8 are clear: the edge of the map does not
  // count as land.
  EXPECT_FLOAT_EQ(sea.Clearance({-204, 0, 0}), 255 * 0.8f);
}

TEST(MapDataTest, PvpModesOverrideTheDefaultsOfOneInstance) {
  const auto pvpMaps = [](const MapData& maps) {
    std::string list;
    for (int map = 0; map < MapData::MapCount; ++map) list += maps.IsPvp(map) ? std::to_string(map) : "";
    return list;
  };
  MapData maps = MapData::Shipped();
  // -1 keeps a map's default, as does a list that is too short. Maps 2, 4 and 6 are on by default;
  // here 0 is switched on and 2 off.
  maps.SetPvpModes({1, 2, 0, -1, -1});
  EXPECT_EQ(pvpMaps(maps), "046");
  EXPECT_THAT(maps.PvpModesArray(), testing::ElementsAre(1, 2, 0, -1, -1, -1, -1, -1));
  EXPECT_EQ(pvpMaps(MapData::Shipped()), "246");
}

TEST(MapDataTest, PortalsJoinGridNeighboursAndKeepThePlaceAlongTheEdge) {
  // The maps form four rows of two: 4 pairs side by side and 6 one above the other, each with a
  // portal both ways.
  EXPECT_EQ(MapData::Portals().size(), 20u);
  // In a corner two portals meet and one must win: Right over Top here, Bottom over Left on the
  // next line.
  EXPECT_EQ(MapData::PortalAt({200, 0, 200}), (MapPortal{0, Right, 1, Left}));
  EXPECT_EQ(MapData::PortalAt({4000, 0, -200}), (MapPortal{7, Bottom, 5, Top}));
  // Too far inside, beyond the edge, and two outer edges with no neighbour.
  for (const Vec3& point : {Vec3(190, 0, 0), Vec3(206, 0, 0), Vec3(-200, 0, 0), Vec3(4400, 0, 200)}) {
    EXPECT_FALSE(MapData::PortalAt(point));
  }
  Random random(1);
  const MapData sea = MapData::OpenSea();
  // z stays 100, while x becomes 201.8 west of map 1's centre at 600. The tolerance covers the
  // random part of the arrival.
  EXPECT_LT(DistanceXZ(sea.PortalArrival(random, {0, Right, 1, Left}, {200, 0, 100}), {398.2f, 0, 100}),
            1.5f);
  EXPECT_LT(DistanceXZ(sea.PortalArrival(random, {3, Bottom, 1, Top}, {1750, 0, -200}), {550, 0, 201.8f}),
            1.5f);
}

TEST(MapDataTest, AMissingOrDamagedMaskIsAllSea) {
  const LogCapture log;
  const TempDir folder;
  // In turn: too short for a header, one cell short of 16, negative sizes whose product still
  // matches the 4 cells, and sizes whose product of 2^32 wraps to 0 in 32 bits. With three files
  // absent that makes 7 warnings.
  folder.Write("MapMask2.bin", "abc");
  folder.Write("MapMask3.bin", MaskFile(4, 4, std::string(15, 1)));
  folder.Write("MapMask4.bin", MaskFile(-2, -2, "1111"));
  folder.Write("MapMask5.bin", MaskFile(65536, 65536, "1111"));
  // Bytes after the last cell are ignored, so this mask is good: the west half of map 7 is water
  // and the east half land.
  folder.Write("MapMask8.bin", MaskFile(2, 1, std::string("\0\7spare", 7)));
  const MapData maps = MapData::Load(folder.Path());
  EXPECT_EQ(log.CountOf("tamamen deniz kabul edildi."), 7);
  EXPECT_TRUE(log.Has("MapMask3 bulunamadi (assets). Harita 1-2 tamamen deniz kabul edildi."));
  EXPECT_TRUE(maps.IsWater({700, 0, 100}));
  EXPECT_TRUE(maps.IsWater({4100, 0, 0}));
  EXPECT_FALSE(maps.IsWater({4300, 0, 0}));
  Random random(1);
  // A map that lost its mask gives its exact centre instead of a random place.
  EXPECT_EQ(maps.RandomSpawnPoint(random, 1), Vec3(600, 0, 0));
  EXPECT_EQ(maps.RandomOpenWater(random, 5, false, 1, 20), Vec3(600, 0, 0));
}

TEST(WaterMaskTest, SmoothingAndClearanceFollowTheirDefinitions) {
  constexpr int W = 37, H = 23;
  Random random(5);
  std::string cells(W * H, 0);
  // More land on the left than on the right, so that both land and water survive the smoothing.
  for (int i = 0; i < W * H; ++i) cells[i] = random.Chance(i % W < 14 ? 0.6f : 0.3f) ? 9 : 0;
  const auto mask = WaterMask::Parse(MaskFile(W, H, cells));
  for (int i = 0; i < W * H; ++i) {
    int land = 0;
    int nearest = IntMax;
    for (int other = 0; other < W * H; ++other) {
      const int dx = std::abs(other % W - i % W), dy = std::abs(other / W - i / W);
      // A cell becomes land when at least 13 of the 25 cells around it are land; cells beyond the
      // edge count as water.
      land += dx <= 2 && dy <= 2 && cells[other];
      if (mask->IsWaterCell({other % W, other / W})) continue;
      // A straight step costs 5 and a diagonal one 7, measured to smoothed land. An offset of 3
      // and 1 costs 17, and 17 / 5 gives a clearance of 3.
      nearest = std::min(nearest, 5 * std::max(dx, dy) + 2 * std::min(dx, dy));
    }
    ASSERT_EQ(mask->IsWaterCell({i % W, i / W}), land < 13) << i;
    ASSERT_EQ(mask->Clearance({i % W, i / W}), nearest / 5) << i;
  }
}

TEST(MapDataTest, SpawnsKeepTheirRoomAtAnyResolution) {
  Random random(2);
  // Cells are 0.4 wide here, so the strips of water are 40 x 0.4 = 16 across. Room counted in
  // cells instead of units would come out too small.
  const MapData maps = MapsWithLand([](int column, int) { return column % 64 < 24; }, 1024, 1024);
  for (int i = 0; i < 200; ++i) {
    const Vec3 spawn = maps.RandomSpawnPoint(random, 0);
    EXPECT_GT(maps.Clearance(spawn), 4.0f);
    EXPECT_LT(std::max(std::abs(spawn.x), std::abs(spawn.z)), 123.3f);
    const Vec3 npc = maps.RandomOpenWater(random, 2, false, 0, 30);
    // 204.8 less the margin of 30 asked for.
    EXPECT_LT(std::max(std::abs(npc.x), std::abs(npc.z)), 174.8f);
  }
  const MapData island = MapsWithLand([](int column, int row) { return column == 100 && row == 100; });
  // The search goes outward from the land cell. Two cells away there are at most 14 / 5 = 2 cells
  // of room, which is 1.6 with cells of 0.8; the corner three away has 21 / 5 = 4.
  EXPECT_EQ(island.OpenWaterNear(random, 0, CenterOf(island, 100, 100), 2), CenterOf(island, 97, 97));
  EXPECT_TRUE(island.IsWater(island.OpenWaterNear(random, 0, Vec3(1e30f), 2)));
}

TEST(CellGridTest, VisitsExactlyWhatIsNearOnTheSameMap) {
  Random random(3);
  const auto anywhere = [&] { return Vec3{random.Range(-300.0f, 900.0f), 0, random.Range(-250.0f, 250.0f)}; };
  CellGrid<int> grid(30);
  // Must be gone after Clear, or -1 would turn up among the visited items.
  grid.Insert(-1, {});
  grid.Clear();
  std::vector<Vec3> places;
  for (int i = 0; i < 500; ++i) grid.Insert(i, places.emplace_back(anywhere()));
  // Remove is given the same place as Insert.
  for (int i = 0; i < 100; ++i) grid.Remove(i, places[i]);
  for (int query = 0; query < 100; ++query) {
    const Vec3 center = anywhere();
    const float radius = random.Range(0.0f, 300.0f);
    // Multisets, so an item visited twice fails the comparison too.
    std::multiset<int> visited, near;
    grid.ForEachWithin(center, radius, [&](int item) { visited.insert(item); });
    for (int i = 100; i < 500; ++i) {
      // The places span two maps, so some pairs are close enough but lie on either side of the
      // border at 300 and must not be found.
      const bool sameMap = MapData::MapIndexAt(places[i]) == MapData::MapIndexAt(center);
      if (sameMap && DistanceXZ(places[i], center) <= radius) near.insert(i);
    }
    ASSERT_EQ(visited, near);
  }
}

TEST(ShippedMapsTest, AllWaterIsConnectedAndEveryPortalCanBeSailedThrough) {
  MapData maps = MapData::Shipped();
  for (int map = 0; map < MapData::MapCount; ++map) {
    EXPECT_EQ(maps.Chart(map).mask.Columns(), 512);
    EXPECT_EQ(maps.Chart(map).mask.WaterBodyCount(), 1) << map;
  }
  Random random(4);
  std::vector<Vec3> path;
  for (const MapPortal& portal : MapData::Portals()) {
    // The arrival yaw points into the map, so its opposite points out through the edge.
    const Vec3 outward = -DirectionOf(MapData::ArrivalYaw(portal.fromEdge));
    for (const float along : {-180.0f, -90.0f, 0.0f, 90.0f, 180.0f}) {
      const Vec3 gate =
          MapData::Get(portal.fromMap).center + outward * 195.0f + glm::cross(outward, Up) * along;
      // Must stop the test on failure, since the path's last point is read next. That point is
      // checked rather than the gate, because it is where the ship ends up.
      ASSERT_TRUE(maps.FindPath(maps.RandomSpawnPoint(random, portal.fromMap), gate, path));
      EXPECT_EQ(MapData::PortalAt(path.back()), portal);
      const Vec3 arrival = maps.PortalArrival(random, portal, gate);
      EXPECT_TRUE(maps.IsWater(arrival));
      // The ship arrives inside the portal that leads back.
      EXPECT_EQ(MapData::PortalAt(arrival),
                (MapPortal{portal.toMap, portal.toEdge, portal.fromMap, portal.fromEdge}));
    }
  }
}

struct TowerPlace {
  std::string id;
  int map = 0;
  float x = 0;
  float z = 0;

  RECORD_FIELDS(id, map, x, z);
};

struct TowerPlaces {
  std::vector<TowerPlace> towers;

  RECORD_FIELDS(towers);
};

TEST(ShippedMapsTest, TowersStandOnLand) {
  const MapData maps = MapData::Shipped();
  const auto places = ParseJson<TowerPlaces>(ReadFile(AssetPath("towers.json")).value_or(""));
  // An empty list would let the loop below pass without checking a single tower.
  ASSERT_TRUE(places && !places->towers.empty());
  for (const TowerPlace& tower : places->towers) {
    const Vec3 foot{tower.x, 0, tower.z};
    // IsWater is also false outside the map, so Contains is needed to keep a misplaced tower from
    // passing as one on land.
    EXPECT_TRUE(MapData::Get(tower.map).Contains(foot) && !maps.IsWater(foot)) << tower.id;
  }
}

}  // namespace
}  // namespace saltmere

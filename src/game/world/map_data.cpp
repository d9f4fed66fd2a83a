/*
 * Loads the water masks and answers where a ship may spawn, arrive and sail. A world point selects
 * a map, the map and its mask form a chart, and the searches run in mask cells before their result
 * is turned back into world units. Placement falls back from open water near a wish to a random
 * open spot, then to water near the middle.
 */
#include "game/world/map_data.h"

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

constexpr int ShippedMaskSide = 512;
constexpr int SpawnTries = 500;
// How far inside the edge a ship arrives, in units.
constexpr float ArrivalInset = 3.0f;
// These are in old cells.
constexpr int SpawnRoom = 5;
constexpr int ArrivalRoom = 4;
constexpr int CenterSearchRadius = 60;
constexpr int OpenWaterSearchRadius = 80;

// The vector's bytes start as zero, which here means water in every cell.
std::shared_ptr<const WaterMask> AllWater(int side) {
  return std::make_shared<const WaterMask>(side, side, std::vector<uint8_t>(side * side));
}

// A file that cannot be read and one that Parse rejects both end in the all-water mask, so no
// entry of Masks stays null and Chart can dereference it.
std::shared_ptr<const WaterMask> LoadMask(const std::string& folder, const MapInfo& map) {
  const std::optional<std::string> bytes = ReadFile(JoinPath(folder, map.maskResource + ".bin"));
  if (auto mask = bytes ? WaterMask::Parse(*bytes) : nullptr) return mask;
  Log::Error("{} bulunamadi (assets). {} tamamen deniz kabul edildi.", map.maskResource, map.name);
  return AllWater(1);
}

int RandomLine(Random& random, int lines, bool central, int margin) {
  return central ? random.Range(lines / 5, 4 * lines / 5) : random.Range(margin, lines - margin);
}

}  // namespace

MapData MapData::Shipped() {
  static const MapData Loaded = Load(AssetPath(""));
  return Loaded;
}

MapData MapData::Load(const std::string& folder) {
  Masks masks;
  for (int i = 0; i < MapCount; ++i) masks[i] = LoadMask(folder, Get(i));
  return MapData(std::move(masks));
}

MapData MapData::OpenSea() {
  static const std::shared_ptr<const WaterMask> Sea = AllWater(ShippedMaskSide);
  return MapData(Sea);
}

Vec3 MapData::PortalArrival(Random& random, const Portal& portal, Vec3 from) const {
  const MapInfo& source = Get(portal.fromMap);
  const MapInfo& target = Get(portal.toMap);
  // The offset from the centre is scaled to the target's size, then the switch replaces the
  // coordinate across the edge. Leaving map 0 by the right at z = 50 gives x = 395.2 + 3 = 398.2
  // and z = 50 on map 1.
  Vec3 point{target.center.x + (from.x - source.center.x) / source.width * target.width, 0.0f,
             target.center.z + (from.z - source.center.z) / source.height * target.height};
  switch (portal.toEdge) {
    case Edge::Top: point.z = target.MaxZ() - ArrivalInset; break;
    case Edge::Bottom: point.z = target.MinZ() + ArrivalInset; break;
    case Edge::Left: point.x = target.MinX() + ArrivalInset; break;
    case Edge::Right: point.x = target.MaxX() - ArrivalInset; break;
  }
  return OpenWaterNear(random, portal.toMap, point, ArrivalRoom);
}

bool MapData::IsPvp(int map) const {
  const int mode = PvpMode(map);
  // Without an explicit mode, fights are on where gridX is 0 above the first tier: maps 2, 4 and
  // 6.
  return mode >= 0 ? mode == 1 : Get(map).gridY > 0 && Get(map).gridX == 0;
}

std::vector<int> MapData::PvpModesArray() const {
  std::vector<int> modes;
  for (int map = 0; map < MapCount; ++map) modes.push_back(PvpMode(map));
  return modes;
}

Vec3 MapData::RandomSpawnPoint(Random& random, int map) const {
  return RandomOpenWater(random, SpawnRoom, true, map, 0);
}

Vec3 MapData::RandomOpenWater(Random& random, int radius, bool central, int map, float edgeUnits) const {
  const SeaChart chart = Chart(map);
  const WaterMask& mask = chart.mask;
  const int room = mask.Cells(radius);
  const int margin = std::max(CeilToInt(edgeUnits / mask.CellSize()), room);
  for (int attempt = 0; attempt < SpawnTries; ++attempt) {
    const MapCell cell{RandomLine(random, mask.Columns(), central, margin),
                       RandomLine(random, mask.Rows(), central, margin)};
    if (mask.IsOpenWater(cell, room)) return chart.CellToWorld(cell);
  }
  // The fallback asks only for water, not for the wanted room, and gives the middle cell even on
  // land when the search finds no water.
  const MapCell middle{mask.Columns() / 2, mask.Rows() / 2};
  return chart.CellToWorld(mask.NearestWaterCell(middle, CenterSearchRadius).value_or(middle));
}

Vec3 MapData::OpenWaterNear(Random& random, int map, Vec3 desired, int radius) const {
  const SeaChart chart = Chart(map);
  const auto cell = chart.mask.NearestOpenWater(chart.WorldToCell(desired), radius, OpenWaterSearchRadius);
  return cell ? chart.CellToWorld(*cell) : RandomSpawnPoint(random, map);
}

bool MapData::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& result) {
  // Cleared first, so that a refused or failed search leaves no old waypoints.
  result.clear();
  const int map = MapIndexAt(from);
  return map == MapIndexAt(to) && pathFinder.FindPath(Chart(map), from, to, result);
}

PathFinder::Outcome MapData::BeginPath(PathFinder& finder, Vec3 from, Vec3 to) const {
  const int map = MapIndexAt(from);
  if (map != MapIndexAt(to)) return PathFinder::Outcome::NoWay;
  return finder.Begin(Chart(map), from, to);
}

bool MapData::NpcStepOpen(Vec3 a, Vec3 b) const {
  if (!StepOpen(a, b)) return false;
  const float room = Clearance(b);
  // A step from clearance 20 to 9 passes, 5 to 6 passes because it leads away from land, and 5 to
  // 5 is refused.
  return room >= NpcCoastGap || room > Clearance(a);
}

}  // namespace saltmere

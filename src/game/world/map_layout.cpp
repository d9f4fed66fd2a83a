// The part of MapData that needs no mask: where the maps lie, their coordinates and their portals.
#include <fmt/core.h>

#include "game/world/map_data.h"

namespace saltmere {
namespace {

// Wider than a map, so 600 - 409.6 = 190.4 units lie between neighbours. MapIndexAt divides by the
// same spacing.
constexpr float MapSpacing = 600.0f;
constexpr int MapsPerTier = 2;
// By map index. Maps 1 and 2 use pictures 3 and 2, so an index cannot stand in for a picture
// number.
constexpr std::array<int, MapData::MapCount> ArtNumbers{1, 3, 2, 4, 5, 6, 7, 8};

std::array<MapInfo, MapData::MapCount> BuildMaps() {
  std::array<MapInfo, MapData::MapCount> maps;
  for (int i = 0; i < Count(maps); ++i) {
    MapInfo& map = maps[i];
    map.art = ArtNumbers[i];
    map.gridX = i % MapsPerTier;
    map.gridY = i / MapsPerTier;
    map.center = {static_cast<float>(i) * MapSpacing, 0.0f, 0.0f};
    map.name = fmt::format("Harita {}-{}", map.gridY + 1, map.gridX + 1);
    // Picture 1 has no number in its mask and minimap names, though its texture path has one.
    // Index 3 gives art 4, grid (1, 1), centre x 1800 and MapMask4.
    const std::string suffix = map.art == 1 ? "" : std::to_string(map.art);
    map.maskResource = "MapMask" + suffix;
    map.minimapResource = "UI/Minimap" + suffix;
    map.texturePath = fmt::format("art/maps/Map-{}.png", map.art);
  }
  return maps;
}

std::vector<MapPortal> BuildPortals() {
  std::vector<MapPortal> portals;
  const auto join = [&](int from, MapEdge fromEdge, int to, MapEdge toEdge) {
    if (to < 0) return;
    portals.push_back({from, fromEdge, to, toEdge});
    portals.push_back({to, toEdge, from, fromEdge});
  };
  for (int i = 0; i < MapData::MapCount; ++i) {
    const MapInfo& map = MapData::Get(i);
    // Looking only right and up meets each pair of neighbours once, and join adds both directions:
    // 4 + 6 pairs make 20 portals.
    join(i, MapEdge::Right, MapData::MapAtGrid(map.gridX + 1, map.gridY), MapEdge::Left);
    join(i, MapEdge::Top, MapData::MapAtGrid(map.gridX, map.gridY + 1), MapEdge::Bottom);
  }
  return portals;
}

// The margin keeps a rounding error from adding a square.
int SquaresAlong(float length) { return CeilToInt(length / MapData::GridCell - 0.001f); }

}  // namespace

const MapInfo& MapData::Get(int index) {
  static const auto Maps = BuildMaps();
  return Maps[Clamp(index, 0, MapCount - 1)];
}

// The maps stand evenly in one row, so x alone decides; halfway between two, the lower index wins.
int MapData::MapIndexAt(Vec3 point) {
  // At x = 300 this is ceil(0) = 0, at x = 301 ceil(0.0017) = 1. Dividing in double keeps float
  // rounding from shifting points close to the halfway line.
  return Clamp(CeilToInt(double{point.x} / MapSpacing - 0.5), 0, MapCount - 1);
}

int MapData::MapAtGrid(int gx, int gy) {
  for (int i = 0; i < MapCount; ++i) {
    if (Get(i).gridX == gx && Get(i).gridY == gy) return i;
  }
  return -1;
}

int MapData::GridCols(const MapInfo& map) { return SquaresAlong(map.width); }
int MapData::GridRows(const MapInfo& map) { return SquaresAlong(map.height); }

std::string MapData::RowName(int row) {
  constexpr int Letters = 26;
  // Row 39 gives 39 / 26 = 1 and 39 % 26 = 13, hence BN. Names repeat after 676 rows.
  return {static_cast<char>('A' + row / Letters % Letters), static_cast<char>('A' + row % Letters)};
}

MapCell MapData::GridCellAt(Vec3 point) {
  const MapInfo& map = Get(MapIndexAt(point));
  // Rows count from the north, hence MaxZ. The clamp puts a point on the east edge, which computes
  // as about 40, into column 39.
  return {Clamp(FloorToInt((point.x - map.MinX()) / GridCell), 0, GridCols(map) - 1),
          Clamp(FloorToInt((map.MaxZ() - point.z) / GridCell), 0, GridRows(map) - 1)};
}

std::string MapData::CoordLabel(Vec3 point) {
  const MapCell square = GridCellAt(point);
  return fmt::format("{}-{}", RowName(square.row), square.column + 1);
}

const std::vector<MapPortal>& MapData::Portals() {
  static const std::vector<Portal> All = BuildPortals();
  return All;
}

// Tests one axis only, so the caller must make sure that the point is on the map, as PortalAt
// does.
bool MapData::InEdgeZone(const MapInfo& map, Vec3 point, Edge edge) {
  switch (edge) {
    case Edge::Top: return point.z >= map.MaxZ() - PortalZoneDepth;
    case Edge::Bottom: return point.z <= map.MinZ() + PortalZoneDepth;
    case Edge::Left: return point.x <= map.MinX() + PortalZoneDepth;
    default: return point.x >= map.MaxX() - PortalZoneDepth;
  }
}

std::optional<MapPortal> MapData::PortalAt(Vec3 point) {
  const int index = MapIndexAt(point);
  const MapInfo& map = Get(index);
  if (!map.Contains(point)) return std::nullopt;
  // In a corner two zones can overlap, and the first portal in the list wins: in the north-east of
  // map 0 that is the one to the right.
  for (const Portal& portal : Portals()) {
    if (portal.fromMap == index && InEdgeZone(map, point, portal.fromEdge)) return portal;
  }
  return std::nullopt;
}

const char* MapData::EdgeArrow(Edge edge) {
  switch (edge) {
    case Edge::Top: return "▲";
    case Edge::Bottom: return "▼";
    case Edge::Left: return "◀";
    default: return "▶";
  }
}

// Degrees clockwise from north: a ship that enters by the left edge heads east, at 90.
float MapData::ArrivalYaw(Edge edge) {
  switch (edge) {
    case Edge::Top: return 180;
    case Edge::Bottom: return 0;
    case Edge::Left: return 90;
    default: return 270;
  }
}

}  // namespace saltmere

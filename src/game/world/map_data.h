// The eight sea maps, and every question about places. What follows from their layout alone is static;
// what needs the water masks or the PvP modes belongs to an instance, one for each server and client.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/world/path_finder.h"

namespace saltmere {

class Random;

class MapData {
 public:
  using Edge = MapEdge;
  using Portal = MapPortal;

  static constexpr int MapCount = 8;
  static constexpr float GridCell = 10.24f;
  static constexpr int GridCount = 40;
  static constexpr float PortalZoneDepth = 14.0f;
  static constexpr float LatticeH = MapSize / 240;
  static constexpr float LatticeSide = LatticeH * 1.41421f;
  static constexpr float NpcCoastGap = 8.0f;
  static constexpr float PlayerCoastGap = 1.0f;

  using Masks = std::array<std::shared_ptr<const WaterMask>, MapCount>;

  explicit MapData(Masks masks) : masks(std::move(masks)) {}
  // The same mask on every map.
  explicit MapData(const std::shared_ptr<const WaterMask>& mask) { masks.fill(mask); }

  // The game's own maps. Their masks are read once and shared.
  static MapData Shipped();
  // A map whose mask is missing from the folder, or damaged, is logged and becomes all sea.
  static MapData Load(const std::string& folder);
  // No land anywhere, at the resolution of the shipped maps.
  static MapData OpenSea();

  // The layout. A map index outside the range is taken as the nearest one within it.

  static const MapInfo& Get(int index);
  // The map that contains the point, else the nearest.
  static int MapIndexAt(Vec3 point);
  // -1 when there is none.
  static int MapAtGrid(int gx, int gy);
  // The pirate level that it takes to enter.
  static int Tier(int map) { return Get(map).gridY + 1; }

  // Coordinates as players read them, from AA-1 in the north-west to BN-40.

  static int GridCols(const MapInfo& map);
  static int GridRows(const MapInfo& map);
  static std::string RowName(int row);
  static MapCell GridCellAt(Vec3 point);
  static std::string CoordLabel(Vec3 point);

  // Portals.

  static const std::vector<Portal>& Portals();
  static bool InEdgeZone(const MapInfo& map, Vec3 point, Edge edge);
  static std::optional<Portal> PortalAt(Vec3 point);
  static const char* EdgeArrow(Edge edge);
  // The heading into the map for a ship that came through that edge.
  static float ArrivalYaw(Edge edge);
  Vec3 PortalArrival(Random& random, const Portal& portal, Vec3 from) const;

  // Fights between players. A mode is -1 for the map's default, 0 for off and 1 for on.

  int PvpMode(int map) const { return HasIndex(pvpModes, map) ? pvpModes[map] : -1; }
  bool IsPvp(int map) const;
  bool IsPvpAt(Vec3 point) const { return IsPvp(MapIndexAt(point)); }
  void SetPvpModes(std::vector<int> modes) { pvpModes = std::move(modes); }
  // One entry for each map.
  std::vector<int> PvpModesArray() const;

  // Water. There is none between the maps.

  SeaChart Chart(int map) const { return {Get(map), *masks[Clamp(map, 0, MapCount - 1)]}; }
  bool IsWater(Vec3 point) const { return Chart(MapIndexAt(point)).WaterIn(point); }
  // The distance to land in units.
  float Clearance(Vec3 point) const { return Chart(MapIndexAt(point)).ClearIn(point); }

  // Places to spawn at. A radius is the open water wanted around the place, in old cells of 0.8 units.

  Vec3 RandomSpawnPoint(Random& random, int map) const;
  // Central keeps to the middle three fifths of the map; otherwise it stays `edgeUnits` from the edges.
  Vec3 RandomOpenWater(Random& random, int radius, bool central, int map, float edgeUnits) const;
  // A random spawn point when there is no open water near.
  Vec3 OpenWaterNear(Random& random, int map, Vec3 desired, int radius) const;

  // Paths. They never leave their map.

  // The waypoints, of which the last is the goal or the water nearest to it; none when there is no way.
  bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& result);
  // The same search, carried out by the finder's Continue.
  PathFinder::Outcome BeginPath(PathFinder& finder, Vec3 from, Vec3 to) const;
  // Rewrites a path into the single diagonal steps of zig-zag sailing.
  void LatticePath(Vec3 from, std::vector<Vec3>& path) const;
  static Vec3 SnapToLattice(Vec3 point);
  static Vec3 NextLatticeStep(Vec3 from, Vec3 target);
  bool StepOpen(Vec3 a, Vec3 b) const { return IsWater(b) && IsWater((a + b) * 0.5f); }
  // An NPC may near the coast only down to NpcCoastGap, and may always move away from it.
  bool NpcStepOpen(Vec3 a, Vec3 b) const;

 private:
  Masks masks;
  std::vector<int> pvpModes;
  PathFinder pathFinder;
};

}  // namespace saltmere

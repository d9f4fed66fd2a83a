// A map seen together with its mask: turns points of the world into cells and back.
#pragma once

#include "game/world/water_mask.h"

namespace saltmere {

struct SeaChart {
  const MapInfo& map;
  const WaterMask& mask;

  // A point on the east or south edge falls outside the mask.
  MapCell WorldToCell(Vec3 point) const {
    const float east = (point.x - map.center.x) / map.width + 0.5f;
    const float south = 1.0f - ((point.z - map.center.z) / map.height + 0.5f);
    return {FloorToInt(east * static_cast<float>(mask.Columns())),
            FloorToInt(south * static_cast<float>(mask.Rows()))};
  }

  // The centre of the cell.
  Vec3 CellToWorld(MapCell cell) const {
    const float east = (static_cast<float>(cell.column) + 0.5f) / static_cast<float>(mask.Columns());
    const float south = (static_cast<float>(cell.row) + 0.5f) / static_cast<float>(mask.Rows());
    return {map.center.x + map.width * (east - 0.5f), 0.0f, map.center.z + map.height * (0.5f - south)};
  }

  bool WaterIn(Vec3 point) const { return map.Contains(point) && mask.IsWaterCell(WorldToCell(point)); }

  // The distance to land in units; 0 outside the mask.
  float ClearIn(Vec3 point) const {
    return mask.CellSize() * static_cast<float>(mask.Clearance(WorldToCell(point)));
  }
};

}  // namespace saltmere

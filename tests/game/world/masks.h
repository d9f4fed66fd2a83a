// Water masks drawn for tests.
#pragma once

#include <functional>

#include "game/world/map_data.h"

namespace saltmere {

// Turns a land test over column and row into a map whose row-major mask holds 1 for land, and
// gives cells of its chart 0 as world points.
inline MapData MapsWithLand(const std::function<bool(int column, int row)>& isLand, int w = 512,
                            int h = 512) {
  std::vector<uint8_t> cells(w * h);
  for (int i = 0; i < w * h; ++i) cells[i] = isLand(i % w, i / w);
  return MapData(std::make_shared<const WaterMask>(w, h, cells));
}

inline Vec3 CenterOf(const MapData& maps, int column, int row) {
  return maps.Chart(0).CellToWorld({column, row});
}

}  // namespace saltmere

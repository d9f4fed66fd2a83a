// Which cells of one map are water, how far each is from land, and which waters are joined. Immutable.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/world/map_info.h"

namespace saltmere {

class WaterMask {
 public:
  static constexpr int SmoothRadius = 2;
  // Search radii are given in cells of this size, whatever the resolution of the mask.
  static constexpr float OldCellSize = 0.8f;

  // One byte a cell, row by row from the north: 0 is water. They are taken as they are, not smoothed.
  WaterMask(int w, int h, const std::vector<uint8_t>& cells);

  // Reads and smooths the content of a mask file; null when it is damaged.
  static std::shared_ptr<const WaterMask> Parse(std::string_view bytes);

  int Columns() const { return w; }
  int Rows() const { return h; }
  float CellSize() const { return MapSize / static_cast<float>(w); }
  // That many old cells in cells of this mask.
  int Cells(int oldCells) const;

  bool Has(MapCell cell) const {
    return cell.column >= 0 && cell.column < w && cell.row >= 0 && cell.row < h;
  }
  // The distance to land in cells, at most 255; 0 on land and outside the mask.
  int Clearance(MapCell cell) const { return Has(cell) ? clearance[cell.column + w * cell.row] : 0; }
  bool IsWaterCell(MapCell cell) const { return Clearance(cell) > 0; }
  // Whether the whole square of that many cells around the cell is water.
  bool IsOpenWater(MapCell cell, int radius) const;

  // Both search square rings of growing size; their radii are in old cells.
  std::optional<MapCell> NearestWaterCell(MapCell start, int maxRadius) const;
  std::optional<MapCell> NearestOpenWater(MapCell start, int radius, int maxRadius) const;

  // Whether a ship can sail from one water cell to the other.
  bool Connected(MapCell a, MapCell b) const { return BodyAt(a) == BodyAt(b); }
  int WaterBodyCount() const { return bodyCount; }

 private:
  // A stretch of water within one row, up to but without its end.
  struct Run {
    int begin;
    int end;
    int body;
  };

  void BuildClearance(const std::vector<uint8_t>& cells);
  void FindRuns();
  void JoinRuns();
  int BodyAt(MapCell cell) const;

  int w;
  int h;
  std::vector<uint8_t> clearance;
  std::vector<Run> runs;
  std::vector<int> firstRunOfRow;
  int bodyCount = 0;
};

}  // namespace saltmere

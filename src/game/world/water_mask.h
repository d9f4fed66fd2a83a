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
  int Clearance(MapCell cell) const { return Has(cell) ? clearance[PaddedIndex(cell)] : 0; }
  bool IsWaterCell(MapCell cell) const { return Clearance(cell) > 0; }
  // Whether the whole square of that many cells around the cell is water.
  bool IsOpenWater(MapCell cell, int radius) const;

  // Both search square rings of growing size; their radii are in old cells.
  std::optional<MapCell> NearestWaterCell(MapCell start, int maxRadius) const;
  std::optional<MapCell> NearestOpenWater(MapCell start, int radius, int maxRadius) const;

  // The clearance of every cell as one array, row by row, inside a border of land one cell wide: a cell's
  // eight neighbours are each a fixed step from it in the array, and a search that starts on water and
  // never enters land needs no bounds check.
  const uint8_t* PaddedClearance() const { return clearance.data(); }
  int PaddedColumns() const { return w + 2; }
  int PaddedSize() const { return (w + 2) * (h + 2); }
  // Where a cell of the mask is in that array; the cells of the border are one step outside the mask.
  int PaddedIndex(MapCell cell) const { return cell.column + 1 + PaddedColumns() * (cell.row + 1); }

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
  // Padded as PaddedIndex says.
  std::vector<uint8_t> clearance;
  std::vector<Run> runs;
  std::vector<int> firstRunOfRow;
  int bodyCount = 0;
};

}  // namespace saltmere

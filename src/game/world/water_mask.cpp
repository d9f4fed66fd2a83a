/*
 * Turns a grid of land and water bytes into tables that later queries only read: the distance of
 * each cell to land, the stretches of water in each row, and the body of water each stretch
 * belongs to. Parse checks a file's header against its length and smooths the cells before it
 * constructs the mask. The order in the constructor matters, since the stretches are read off the
 * finished distances and are joined only once they all exist.
 */
#include "game/world/water_mask.h"

#include <algorithm>

namespace saltmere {
namespace {

constexpr size_t HeaderSize = 8;
constexpr int MinSmoothedSide = 8;
// Distances are measured in fifths of a cell.
constexpr int StraightStep = 5;
constexpr int DiagonalStep = 7;
constexpr int MaxClearance = 255;

int ReadInt32(std::string_view bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return static_cast<int>(value);
}

// A cell becomes land when most of a full window around it is, which takes away specks and hairlines.
std::vector<uint8_t> SmoothMask(int w, int h, const std::vector<uint8_t>& cells) {
  constexpr int Radius = WaterMask::SmoothRadius;
  constexpr int Side = 2 * Radius + 1;
  std::vector<uint8_t> smooth(cells.size());
  // The land of each column within the window's rows, with empty columns beyond both borders.
  std::vector<int> columnLand(w + 2 * Radius);
  const auto addRow = [&, w](int row, int sign) {
    if (row < 0 || row >= h) return;
    const uint8_t* line = &cells[row * w];
    for (int column = 0; column < w; ++column) columnLand[column + Radius] += line[column] != 0 ? sign : 0;
  };
  // The first rows go in ahead, so that each later row only adds the one entering the window and
  // takes off the one leaving it.
  for (int row = 0; row < Radius; ++row) addRow(row, 1);
  for (int row = 0; row < h; ++row) {
    addRow(row + Radius, 1);
    int land = 0;
    for (int column = 0; column < Side - 1; ++column) land += columnLand[column];
    for (int column = 0; column < w; ++column) {
      land += columnLand[column + Side - 1];
      // Land needs 13 of the 25 cells even where the window hangs over the border. A corner cell
      // sees only 9 cells of the map, so it always comes out as water.
      smooth[column + w * row] = 2 * land > Side * Side;
      land -= columnLand[column];
    }
    addRow(row - Radius, -1);
  }
  return smooth;
}

// Lowers each distance of a row to what the neighbours already swept allow.
void SweepRow(int16_t* cell, int count, int along, int toSweptRow) {
  int previous = cell[-along];
  for (; count > 0; --count, cell += along) {
    const int16_t* swept = cell + toSweptRow;
    const int across = std::min(swept[0] + StraightStep, std::min(swept[-1], swept[1]) + DiagonalStep);
    previous = std::min(std::min<int>(*cell, across), previous + StraightStep);
    *cell = static_cast<int16_t>(previous);
  }
}

template <class Test>
std::optional<MapCell> SearchRings(MapCell center, int lastRing, Test test) {
  for (int ring = 0; ring <= lastRing; ++ring) {
    for (int dx = -ring; dx <= ring; ++dx) {
      // Between its two outer columns a ring has only a top and a bottom cell. Ring 0 takes the
      // step of 1, as a step of 2 * 0 would never end the loop.
      const int step = std::abs(dx) == ring ? 1 : 2 * ring;
      for (int dy = -ring; dy <= ring; dy += step) {
        const MapCell cell{SaturatingAdd(center.column, dx), SaturatingAdd(center.row, dy)};
        if (test(cell)) return cell;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

WaterMask::WaterMask(int w, int h, const std::vector<uint8_t>& cells) : w(w), h(h) {
  BuildClearance(cells);
  FindRuns();
  JoinRuns();
}

std::shared_ptr<const WaterMask> WaterMask::Parse(std::string_view bytes) {
  if (bytes.size() < HeaderSize) return nullptr;
  const int w = ReadInt32(bytes);
  const int h = ReadInt32(bytes.substr(4));
  bytes.remove_prefix(HeaderSize);
  // Multiplied in 64 bits, so that huge sides cannot wrap around and pass. Bytes after the last
  // cell are ignored.
  if (w < 1 || h < 1 || int64_t{w} * h > Count(bytes)) return nullptr;

  std::vector<uint8_t> cells(bytes.begin(), bytes.begin() + w * h);
  if (w >= MinSmoothedSide && h >= MinSmoothedSide) cells = SmoothMask(w, h, cells);
  return std::make_shared<const WaterMask>(w, h, cells);
}

int WaterMask::Cells(int oldCells) const {
  // At least 1, so even a radius of 0 covers the eight neighbours.
  return std::max(1, RoundToInt(static_cast<float>(oldCells) * OldCellSize / CellSize()));
}

bool WaterMask::IsOpenWater(MapCell cell, int radius) const {
  if (!IsWaterCell(cell)) return false;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (!IsWaterCell({cell.column + dx, cell.row + dy})) return false;
    }
  }
  return true;
}

std::optional<MapCell> WaterMask::NearestWaterCell(MapCell start, int maxRadius) const {
  // A start outside the mask moves to the nearest border cell, so no rings are spent on reaching
  // the map.
  const MapCell inside{Clamp(start.column, 0, w - 1), Clamp(start.row, 0, h - 1)};
  return SearchRings(inside, Cells(maxRadius), [&](MapCell cell) { return IsWaterCell(cell); });
}

std::optional<MapCell> WaterMask::NearestOpenWater(MapCell start, int radius, int maxRadius) const {
  const int room = Cells(radius);
  return SearchRings(start, Cells(maxRadius), [&](MapCell cell) { return IsOpenWater(cell, room); });
}

// A two-pass chamfer distance. What lies beyond the border does not count as land.
void WaterMask::BuildClearance(const std::vector<uint8_t>& cells) {
  constexpr int16_t Far = MaxClearance * StraightStep;
  const int stride = w + 2;
  std::vector<int16_t> distance(stride * (h + 2), Far);
  const auto line = [&](int row) { return &distance[1 + stride * (row + 1)]; };
  for (int row = 0; row < h; ++row) {
    std::transform(&cells[w * row], &cells[w * row] + w, line(row),
                   [](uint8_t land) { return land ? 0 : Far; });
    SweepRow(line(row), w, 1, -stride);
  }
  // The border stays 0 here and so reads as land, although the border of the distances holds Far.
  clearance.assign(PaddedSize(), 0);
  // A row can be converted as soon as it is swept, because the row above reads the distances, not
  // the clearance. Steps of 5 and 7 both divide down to 1, so no water cell comes out as 0.
  for (int row = h - 1; row >= 0; --row) {
    SweepRow(line(row) + w - 1, w, -1, stride);
    std::transform(line(row), line(row) + w, &clearance[PaddedIndex({0, row})],
                   [](int16_t d) { return d / StraightStep; });
  }
}

void WaterMask::FindRuns() {
  for (int row = 0; row < h; ++row) {
    firstRunOfRow.push_back(Count(runs));
    const uint8_t* line = &clearance[PaddedIndex({0, row})];
    for (int column = 0; column < w; ++column) {
      if (line[column] == 0) continue;
      const int end = static_cast<int>(std::find(line + column, line + w, 0) - line);
      runs.push_back({column, end, Count(runs)});
      // The loop's own increment then skips the cell at the end, which is land or past the row.
      column = end;
    }
  }
  // One extra entry, so that the last row also finds its end at row + 1.
  firstRunOfRow.push_back(Count(runs));
}

// Union-find over the runs. Waters that touch only at a corner stay apart, as no ship passes there.
void WaterMask::JoinRuns() {
  const auto root = [&](int run) {
    while (runs[run].body != run) run = runs[run].body = runs[runs[run].body].body;
    return run;
  };
  for (int row = 1; row < h; ++row) {
    int above = firstRunOfRow[row - 1];
    int below = firstRunOfRow[row];
    while (above < firstRunOfRow[row] && below < firstRunOfRow[row + 1]) {
      // Ends are exclusive: a run from 0 to 3 above one from 3 to 5 shares no column with it, so
      // they are not joined.
      if (runs[above].begin < runs[below].end && runs[below].begin < runs[above].end) {
        runs[root(below)].body = root(above);
      }
      // The run that ends first can meet nothing more in the other row, while the longer one still
      // may.
      ++(runs[above].end < runs[below].end ? above : below);
    }
  }
  for (int run = 0; run < Count(runs); ++run) {
    // From here on each run names its root directly, so BodyAt needs no search for it.
    runs[run].body = root(run);
    if (runs[run].body == run) ++bodyCount;
  }
}

int WaterMask::BodyAt(MapCell cell) const {
  if (!IsWaterCell(cell)) return -1;
  // A water cell lies in some run of its row, so the scan stops before it leaves the row.
  int run = firstRunOfRow[cell.row];
  while (runs[run].end <= cell.column) ++run;
  return runs[run].body;
}

}  // namespace saltmere

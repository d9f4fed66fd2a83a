#include "game/world/path_finder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace saltmere {
namespace {

constexpr std::array<MapCell, 8> Dirs{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
constexpr int StraightDirs = 4;
constexpr float DiagonalLength = 1.41421f;
constexpr float DiagonalSaving = 0.58579f;
// Any cost found is below the first and above the second. The first is four equal bytes, so that memset
// resets many costs at once.
constexpr uint8_t NotReachedByte = 0x7f;
constexpr float NotReached = std::bit_cast<float>(uint32_t{0x7f7f7f7f});
constexpr float Closed = -1.0f;
constexpr size_t FirstHeapSize = 4096;
// How far an end on land is moved to reach water, in old cells.
constexpr int ShoreSearchRadius = 60;
// A leg keeps this share of the room that the steps it replaces had, except this near to its ends.
constexpr float KeptRoom = 0.8f;
constexpr float LegEndRadius = 1.2f;
// A line tested for room costs a unit of work for each of these points that it looks at, as a cell taken
// from the open list costs about as much as they do.
constexpr int64_t PointsPerWork = 8;

float Heuristic(MapCell a, MapCell b) {
  const int dx = std::abs(a.column - b.column);
  const int dy = std::abs(a.row - b.row);
  return static_cast<float>(dx + dy) - DiagonalSaving * static_cast<float>(std::min(dx, dy));
}

// By clearance in cells: how many times its length a step into such a cell costs.
std::array<float, 256> CoastFactors(float cellSize) {
  const float soft = std::max(PathFinder::PathSoftGap / cellSize, 1.0f);
  std::array<float, 256> factors;
  for (int clearance = 0; clearance < Count(factors); ++clearance) {
    const float nearness = 1.0f - static_cast<float>(clearance) / soft;
    factors[clearance] = nearness > 0 ? 1.0f + PathFinder::PathCoastPenalty * (nearness * nearness) : 1.0f;
  }
  return factors;
}

// Adds to `looked` the points of the line that it looked at.
bool ClearLine(const SeaChart& chart, Vec3 a, Vec3 b, float gap, int64_t& looked) {
  const float length = DistanceXZ(a, b);
  ++looked;
  if (length < 0.0001f) return chart.WaterIn(Flat(b));

  const float cellSize = chart.mask.CellSize();
  const float spacing = std::max(0.75f * cellSize, 0.2f);
  const float needed = std::max(0.5f * cellSize, gap);
  const int samples = CeilToInt(length / spacing);
  // Clearance falls by at most 1.1 for each cell travelled, and by under 3 through rounding, so far from
  // land the next samples need no look.
  const float safeCells = needed / cellSize + 3;
  const float samplesPerCell =
      MapSize / static_cast<float>(std::max(chart.mask.Columns(), chart.mask.Rows())) / (1.1f * spacing);
  for (int i = 1;; ++looked) {
    const Vec3 sample = Lerp(a, b, static_cast<float>(i) / static_cast<float>(samples));
    const auto cells = static_cast<float>(chart.mask.Clearance(chart.WorldToCell(sample)));
    if (cells == 0) return false;
    if (i == samples) return true;
    if (cellSize * cells < needed && std::min(DistanceXZ(sample, a), DistanceXZ(sample, b)) > LegEndRadius) {
      return false;
    }
    i = std::min(samples, i + 1 + static_cast<int>(std::max(0.0f, (cells - safeCells) * samplesPerCell)));
  }
}

}  // namespace

// The children of slot i are 2i and 2i + 1, its parent i / 2.
inline void PathFinder::MinHeap::Push(int item, float key) {
  if (count + 2 > entries.size()) entries.resize(std::max(FirstHeapSize, 2 * count));
  size_t hole = ++count;
  for (; hole > 1 && entries[hole / 2].key > key; hole /= 2) entries[hole] = entries[hole / 2];
  entries[hole] = {item, key};
}

inline int PathFinder::MinHeap::Pop() {
  const int top = entries[1].item;
  const Entry last = entries[count];
  // With this in the freed slot, a left child always has a right one to be compared with.
  entries[count--].key = std::numeric_limits<float>::infinity();
  size_t hole = 1;
  for (size_t child = 2; child <= count; child = 2 * hole) {
    child += entries[child + 1].key < entries[child].key;
    if (entries[child].key >= last.key) break;
    entries[hole] = entries[child];
    hole = child;
  }
  entries[hole] = last;
  return top;
}

void PathFinder::MinHeap::Warm() const {
  constexpr size_t EntriesPerLine = 64 / sizeof(Entry);
  for (size_t i = 1; i <= count; i += EntriesPerLine) __builtin_prefetch(&entries[i]);
}

bool PathFinder::FindPath(const SeaChart& chart, Vec3 from, Vec3 to, std::vector<Vec3>& result) {
  int64_t work = std::numeric_limits<int64_t>::max();
  return Begin(chart, from, to) != Outcome::NoWay && Continue(work, result) == Outcome::Found;
}

PathFinder::Outcome PathFinder::Begin(const SeaChart& map, Vec3 from, Vec3 to) {
  phase = Phase::Idle;
  chart.emplace(map);
  const auto first = map.mask.NearestWaterCell(map.WorldToCell(from), ShoreSearchRadius);
  const auto last = map.mask.NearestWaterCell(map.WorldToCell(to), ShoreSearchRadius);
  if (!first || !last || !map.mask.Connected(*first, *last)) return Outcome::NoWay;

  start = *first;
  goal = *last;
  end = map.WaterIn(to) ? Flat(to) : map.CellToWorld(goal);
  legFrom = Flat(from);
  owed = 0;
  phase = Phase::Direct;
  return Outcome::Unfinished;
}

PathFinder::Outcome PathFinder::Continue(int64_t& work, std::vector<Vec3>& result) {
  if (!PayOwed(work)) return Outcome::Unfinished;
  if (phase == Phase::Direct) {
    if (work <= 0) return Outcome::Unfinished;
    // The pull's first try is the goal from the start, with a room no larger than this: where this line
    // is clear, so is that one, and the path is that one leg.
    if (TestLine(end, std::min(chart->ClearIn(legFrom), PathGap) * KeptRoom, work)) {
      result.push_back(end);
      phase = Phase::Ending;
    } else {
      BeginSearch(chart->mask);
      phase = Phase::Searching;
    }
  }
  if (phase == Phase::Searching) {
    if (!PayOwed(work) || !Search(work)) return Outcome::Unfinished;
    TraceBack();
    phase = Phase::Pulling;
  }
  if (phase == Phase::Pulling) {
    if (!PullString(work, result)) return Outcome::Unfinished;
    phase = Phase::Ending;
  }
  if (phase != Phase::Ending) return Outcome::NoWay;
  if (!PayOwed(work)) return Outcome::Unfinished;
  phase = Phase::Idle;
  return Outcome::Found;
}

bool PathFinder::TestLine(Vec3 to, float gap, int64_t& work) {
  int64_t looked = 0;
  const bool clear = ClearLine(*chart, legFrom, to, gap, looked);
  const int64_t cost = 1 + looked / PointsPerWork;
  workDone += cost;
  const int64_t taken = std::min(cost, work);
  work -= taken;
  owed = cost - taken;
  return clear;
}

bool PathFinder::PayOwed(int64_t& work) {
  const int64_t taken = std::clamp<int64_t>(work, 0, owed);
  work -= taken;
  owed -= taken;
  return owed == 0;
}

void PathFinder::BeginSearch(const WaterMask& mask) {
  const auto size = static_cast<size_t>(mask.PaddedSize());
  if (costs.size() < size) {
    costs.resize(size);
    cameBy.resize(size);
    touchedBegin = 0;
    touchedEnd = Count(costs);
  }
  ForgetCosts();
  open.Clear();
  const int startIndex = mask.PaddedIndex(start);
  costs[startIndex] = 0;
  touchedBegin = startIndex;
  touchedEnd = startIndex + 1;
  open.Push(startIndex, Heuristic(start, goal));
}

void PathFinder::ForgetCosts() {
  std::memset(costs.data() + touchedBegin, NotReachedByte, sizeof(float) * (touchedEnd - touchedBegin));
  touchedBegin = touchedEnd = 0;
}

// A*; the goal is known to be within reach. Cells are numbered as in the padded clearance, and their rows
// and columns are those of the padded mask: the heuristic only looks at differences.
bool PathFinder::Search(int64_t& work) {
  const WaterMask& mask = chart->mask;
  const std::array<float, 256> coastFactors = CoastFactors(mask.CellSize());
  const int w = mask.PaddedColumns();
  std::array<int, Count(Dirs)> offsets;
  for (int dir = 0; dir < Count(Dirs); ++dir) offsets[dir] = Dirs[dir].column + w * Dirs[dir].row;
  const MapCell paddedGoal{goal.column + 1, goal.row + 1};
  const int goalIndex = mask.PaddedIndex(goal);
  // Divides an index of a cell by the width without a division: exact for every 32-bit index, and for
  // any width above one.
  const uint64_t byWidth = std::numeric_limits<uint64_t>::max() / static_cast<uint64_t>(w) + 1;
  const uint8_t* const clearance = mask.PaddedClearance();
  float* const cost0 = costs.data();
  uint8_t* const cameBy0 = cameBy.data();
  int64_t left = work;
  const int64_t given = work;
  const auto done = [&](bool ended) {
    workDone += given - left;
    work = left;
    return ended;
  };
  open.Warm();
  for (; !open.Empty(); --left) {
    if (left <= 0) return done(false);
    const int index = open.Pop();
    // The cell that comes next, and the rows around it, are most often no longer in the cache when a
    // search goes on after other work; fetching them now overlaps that wait with this cell's.
    if (!open.Empty()) {
      const int upcoming = open.Top();
      for (const int row : {-w, 0, w}) {
        __builtin_prefetch(cost0 + upcoming + row);
        __builtin_prefetch(clearance + upcoming + row);
      }
    }
    const float cost = cost0[index];
    if (cost == Closed) continue;
    if (index == goalIndex) return done(true);
    cost0[index] = Closed;
    // Its neighbours are the farthest cells that this search writes.
    touchedBegin = std::min(touchedBegin, index - w - 1);
    touchedEnd = std::max(touchedEnd, index + w + 2);
    const int row =
        static_cast<int>(static_cast<unsigned __int128>(byWidth) * static_cast<uint32_t>(index) >> 64);
    const MapCell cell{index - row * w, row};

#pragma GCC unroll 8
    for (int dir = 0; dir < Count(Dirs); ++dir) {
      const int nextIndex = index + offsets[dir];
      const int clear = clearance[nextIndex];
      if (clear == 0) continue;
      const bool diagonal = dir >= StraightDirs;
      // No ship cuts a corner of land, and only a cell next to land can have one beside it.
      if (diagonal && clear == 1 &&
          !(clearance[index + Dirs[dir].column] != 0 && clearance[index + w * Dirs[dir].row] != 0)) {
        continue;
      }
      const float nextCost = cost + (diagonal ? DiagonalLength : 1.0f) * coastFactors[clear];
      if (nextCost >= cost0[nextIndex]) continue;
      cost0[nextIndex] = nextCost;
      cameBy0[nextIndex] = static_cast<uint8_t>(dir);
      const MapCell next{cell.column + Dirs[dir].column, cell.row + Dirs[dir].row};
      open.Push(nextIndex, nextCost + Heuristic(next, paddedGoal));
    }
  }
  return done(true);
}

void PathFinder::TraceBack() {
  steps.assign(1, end);
  for (MapCell cell = goal; cell != start;) {
    if (cell != goal) steps.push_back(chart->CellToWorld(cell));
    const MapCell step = Dirs[cameBy[chart->mask.PaddedIndex(cell)]];
    cell = {cell.column - step.column, cell.row - step.row};
  }
  std::reverse(steps.begin(), steps.end());
  room.clear();
  for (const Vec3& each : steps) room.push_back(chart->ClearIn(each));
  leastRoom.resize(steps.size());
  next = 0;
  NextLeg();
}

// The next leg may reach as far as the steps keep enough room, and is tried from the farthest.
void PathFinder::NextLeg() {
  float least = std::min(chart->ClearIn(legFrom), PathGap);
  for (int i = next; i < Count(steps); ++i) leastRoom[i] = least = std::min(least, room[i]);
  reach = Count(steps) - 1;
}

// From each waypoint, goes straight to the last step that can be reached with enough room.
bool PathFinder::PullString(int64_t& work, std::vector<Vec3>& result) {
  while (next < Count(steps)) {
    for (; reach > next; --reach) {
      if (work <= 0) return false;
      if (TestLine(steps[reach], leastRoom[reach] * KeptRoom, work)) break;
    }
    legFrom = steps[reach];
    result.push_back(legFrom);
    next = reach + 1;
    if (next < Count(steps)) NextLeg();
  }
  return true;
}

}  // namespace saltmere

/*
 * Holds the fast path search to a slow, plain one, and lattice steps to routes traced by hand.
 * PlainFinder searches a chart's cells, walks the predecessors back from the goal and pulls the
 * cell path straight; ExpectPlainPaths gives it and MapData::FindPath the same random ends and
 * wants equal results. Other tests hash many paths, slice a search, reuse one finder and run it
 * thousands of times. Random draws come from fixed seeds, so their order is part of what is
 * tested.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <bit>

#include "game/world/masks.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

using Path = std::vector<Vec3>;

// The rules of path-finding with none of the short cuts that make PathFinder fast. The two must agree
// exactly.
class PlainFinder {
 public:
  explicit PlainFinder(const SeaChart& chart) : chart(chart), mask(chart.mask) {}

  Path Find(Vec3 from, Vec3 to) {
    const auto start = mask.NearestWaterCell(chart.WorldToCell(from), 60);
    const auto goal = mask.NearestWaterCell(chart.WorldToCell(to), 60);
    if (!start || !goal || !Search(*start, *goal)) return {};
    Path steps;
    for (MapCell cell = *goal; cell != *start; cell = At(cell).came) steps.push_back(chart.CellToWorld(cell));
    // When both ends share a cell the walk back adds nothing, so the list grows to one step, which
    // then takes the goal. Index 0 is the last waypoint until the reverse.
    steps.resize(std::max(Count(steps), 1));
    steps[0] = chart.WaterIn(to) ? to : chart.CellToWorld(*goal);
    std::reverse(steps.begin(), steps.end());
    return Pull(from, steps);
  }

 private:
  // An infinite cost marks a cell not reached yet. The start's came is not read, since the walk in
  // Find stops there.
  struct Node {
    float cost = INFINITY;
    MapCell came;
    bool closed = false;
  };

  Node& At(MapCell cell) { return nodes[cell.column + mask.Columns() * cell.row]; }

  void Push(MapCell cell, MapCell goal) {
    const int dx = std::abs(cell.column - goal.column), dy = std::abs(cell.row - goal.row);
    // The shortest way on an empty grid: 3 columns and 1 row give 4 - 0.58579 = 3.41421, two
    // straight steps and a diagonal. No step in Search costs less than its length.
    heap.emplace_back(At(cell).cost + (static_cast<float>(dx + dy) - 0.58579f * std::min(dx, dy)), cell);
    // The strict comparisons here and in Pop settle equal costs in one fixed way. Another heap
    // could choose a different path of the same cost and break the exact match.
    for (size_t i = heap.size() - 1; i > 0 && heap[(i - 1) / 2].first > heap[i].first; i = (i - 1) / 2) {
      std::swap(heap[i], heap[(i - 1) / 2]);
    }
  }

  MapCell Pop() {
    const MapCell top = heap[0].second;
    heap[0] = heap.back();
    heap.pop_back();
    for (size_t i = 0, least = 0;; i = least) {
      for (const size_t child : {2 * i + 1, 2 * i + 2}) {
        if (child < heap.size() && heap[child].first < heap[least].first) least = child;
      }
      if (least == i) return top;
      std::swap(heap[i], heap[least]);
    }
  }

  bool Search(MapCell start, MapCell goal) {
    At(start).cost = 0;
    Push(start, goal);
    while (!heap.empty()) {
      const MapCell cell = Pop();
      if (cell == goal) return true;
      // A cell that gets cheaper is pushed again while its old entry stays in the heap, so only
      // the first one popped counts.
      if (std::exchange(At(cell).closed, true)) continue;
      for (const auto [dx, dy] :
           {MapCell{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
        const MapCell next{cell.column + dx, cell.row + dy};
        // A diagonal step needs water on both cells beside it; for a straight step those two are
        // cell and next themselves. The mask is asked before At, which does not check its index.
        if (!mask.IsWaterCell(next) || !mask.IsWaterCell({next.column, cell.row}) ||
            !mask.IsWaterCell({cell.column, next.row}) || At(next).closed) {
          continue;
        }
        // Steps cost more near land, within a reach of 6 / CellSize cells but at least one. With a
        // reach of 10 and a clearance of 5, r is 0.5 and the step costs 1 + 6 * 0.25 = 2.5 times
        // its length.
        const float r = std::max(0.0f, 1 - mask.Clearance(next) / std::max(6 / mask.CellSize(), 1.0f));
        const float cost = At(cell).cost + (dx && dy ? 1.41421f : 1) * (1 + 6 * (r * r));
        if (cost >= At(next).cost) continue;
        At(next) = {cost, cell};
        Push(next, goal);
      }
    }
    return false;
  }

  // Samples the line, b included and a not. A sample with no room fails it; too little room does
  // so only farther than 1.2 from both ends, so a line may leave or reach a tight spot. With cells
  // 0.8 wide, a line of 5 gets 5 / 0.6, rounded up to 9 samples.
  bool Clear(Vec3 a, Vec3 b, float gap) const {
    if (DistanceXZ(a, b) < 0.0001f) return chart.WaterIn(b);
    const int samples = CeilToInt(DistanceXZ(a, b) / std::max(0.75f * mask.CellSize(), 0.2f));
    for (int i = 1; i <= samples; ++i) {
      const Vec3 sample = Lerp(a, b, static_cast<float>(i) / samples);
      const bool exempt = i == samples || DistanceXZ(sample, a) <= 1.2f || DistanceXZ(sample, b) <= 1.2f;
      const float room = chart.ClearIn(sample);
      if (room == 0 || (!exempt && room < std::max(0.5f * mask.CellSize(), gap))) return false;
    }
    return true;
  }

  // From each waypoint, jumps to the farthest step that a clear line reaches, or else to the very
  // next. room[i] is the least clearance from here to step i, capped at 3: with 5 here and steps
  // of 4, 2 and 3 it is 3, 2, 2, so a line to the last must keep 1.6.
  Path Pull(Vec3 from, const Path& steps) const {
    Path path;
    for (int next = 0; next < Count(steps); ++next) {
      std::vector<float> room(steps.size());
      float least = std::min(chart.ClearIn(from), 3.0f);
      for (int i = next; i < Count(steps); ++i) room[i] = least = std::min(least, chart.ClearIn(steps[i]));
      for (int i = Count(steps) - 1; i > next; --i) {
        if (Clear(from, steps[i], room[i] * 0.8f)) next = i;
      }
      from = path.emplace_back(steps[next]);
    }
    return path;
  }

  SeaChart chart;
  const WaterMask& mask;
  // The initializer reads mask, which must stay declared above it. Nothing resets nodes or heap,
  // so each Find needs a new PlainFinder.
  std::vector<Node> nodes = std::vector<Node>(mask.Columns() * mask.Rows());
  std::vector<std::pair<float, MapCell>> heap;
};

void ExpectPlainPaths(MapData maps, int searches) {
  Random random(11);
  Path path;
  for (int i = 0; i < searches; ++i) {
    const int map = i % MapData::MapCount;
    const auto anywhere = [&] {
      return MapData::Get(map).center + Vec3{random.Range(-210.0f, 210.0f), 0, random.Range(-210.0f, 210.0f)};
    };
    const Vec3 from = anywhere(), to = anywhere();
    const Path plain = PlainFinder(maps.Chart(map)).Find(from, to);
    ASSERT_EQ(maps.FindPath(from, to, path), !plain.empty()) << i;
    ASSERT_EQ(path, plain) << i;
  }
}

TEST(PathTest, TheShortCutsChangeNoPath) {
  ExpectPlainPaths(MapData::Shipped(), 48);
  Random random(7);
  // About 672 of 1920 cells become land here, and about 60 of 20000 below: tight gaps, then
  // scattered rocks.
  ExpectPlainPaths(MapsWithLand([&](int, int) { return random.Chance(0.35f); }, 48, 40), 300);
  ExpectPlainPaths(MapsWithLand([&](int, int) { return random.Chance(0.003f); }, 100, 200), 100);
}

// The paths of a few hundred searches on the shipped maps, near, across, onto land and between corners,
// folded into one number: a faster search must find every one of them to the bit.
TEST(PathTest, FindsTheSamePathsOnTheShippedMapsAsEver) {
  MapData maps = MapData::Shipped();
  Random random(13);
  uint64_t hash = 14695981039346656037u;
  const auto fold = [&](uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) hash = (hash ^ (value >> (8 * byte) & 0xff)) * 1099511628211u;
  };
  Path path;
  int found = 0, waypoints = 0;
  for (int i = 0; i < 320; ++i) {
    const int map = i % MapData::MapCount;
    const Vec3 center = MapData::Get(map).center;
    const auto anywhere = [&] {
      // Braces evaluate the draws left to right; in parentheses the compiler could choose the
      // order, and the hash would change with it.
      return center + Vec3{random.Range(-0.5f, 0.5f), 0, random.Range(-0.5f, 0.5f)} * MapSize;
    };
    const float east = i / 8 % 2 ? 1 : -1, north = i / 16 % 2 ? 1 : -1;
    const Vec3 corner = center + Vec3(east, 0, north) * (0.45f * MapSize);
    Vec3 from = maps.RandomOpenWater(random, 1, false, map, 0), to;
    switch (i / MapData::MapCount % 4) {
      case 0: to = from + Vec3{random.Range(-100.0f, 100.0f), 0, random.Range(-100.0f, 100.0f)}; break;
      case 1: to = maps.RandomOpenWater(random, 1, false, map, 0); break;
      case 2: to = anywhere(); break;
      default:
        from = maps.OpenWaterNear(random, map, corner, 1);
        to = maps.OpenWaterNear(random, map, center * 2.0f - corner, 1);
    }
    path.clear();
    const bool way = maps.FindPath(from, to, path);
    found += way;
    fold(way);
    fold(static_cast<uint32_t>(path.size()));
    for (const Vec3& point : path) {
      ++waypoints;
      for (const float each : {point.x, point.y, point.z}) fold(std::bit_cast<uint32_t>(each));
    }
  }
  EXPECT_EQ(found, 320);
  EXPECT_EQ(waypoints, 523);
  EXPECT_EQ(hash, 5934658021734614189u);
}

// A search cut into slices, with other searches between them, is still the same search.
TEST(PathTest, ASearchSpreadOverManyCallsFindsThePathFoundAtOnce) {
  const MapData maps = MapData::Shipped();
  Random random(5);
  PathFinder atOnce, sliced, other;
  // Runs from 1 unit of work at i = 0 through 41 at i = 1 to 486681 at i = 23.
  const auto sliceOf = [](int i) -> int64_t { return 1 + i * i * i * 40; };
  for (int i = 0; i < 24; ++i) {
    const int map = i % MapData::MapCount;
    const SeaChart chart = maps.Chart(map);
    const Vec3 from = maps.RandomOpenWater(random, 1, false, map, 0);
    const Vec3 to = maps.RandomOpenWater(random, 1, false, map, 0);
    Path whole, pieces, elsewhere;
    const int64_t before = atOnce.WorkDone();
    const bool found = atOnce.FindPath(chart, from, to, whole);

    auto outcome = sliced.Begin(chart, from, to);
    int calls = 0;
    for (; outcome == PathFinder::Outcome::Unfinished; ++calls) {
      int64_t work = sliceOf(i);
      outcome = sliced.Continue(work, pieces);
      EXPECT_GE(work, 0);
      if (calls % 16 == 0) other.FindPath(chart, to, from, elsewhere);
    }
    ASSERT_EQ(outcome == PathFinder::Outcome::Found, found) << i;
    EXPECT_EQ(pieces, whole) << i;
    // No call may do more than its slice, so 1000 units of work in slices of 41 take at least 24
    // calls.
    EXPECT_GE(calls, (atOnce.WorkDone() - before) / sliceOf(i)) << i;
  }
  EXPECT_EQ(sliced.WorkDone(), atOnce.WorkDone());
}

// A finder keeps its memory from search to search, over masks of any size and searches left unfinished:
// nothing that one left behind may steer the next.
TEST(PathTest, AFinderUsedBeforeFindsWhatANewOneFinds) {
  Random random(3);
  const MapData wide = MapsWithLand([&](int, int) { return random.Chance(0.15f); }, 200, 180);
  const MapData narrow = MapsWithLand([&](int, int) { return random.Chance(0.15f); }, 60, 300);
  const auto anywhere = [&] { return Vec3{random.Range(-210.0f, 210.0f), 0, random.Range(-210.0f, 210.0f)}; };
  PathFinder reused;
  int found = 0;
  for (int i = 0; i < 60; ++i) {
    const SeaChart chart = (i % 3 ? wide : narrow).Chart(0);
    const Vec3 from = anywhere(), to = anywhere();
    Path kept, fresh;
    // Every fourth round first gives the reused finder a search the other way with only 200 units
    // of work, and drops it.
    if (i % 4 == 0) {
      int64_t work = 200;
      reused.Begin(chart, to, from);
      reused.Continue(work, kept);
      kept.clear();
    }
    const bool way = PathFinder().FindPath(chart, from, to, fresh);
    ASSERT_EQ(reused.FindPath(chart, from, to, kept), way) << i;
    ASSERT_EQ(kept, fresh) << i;
    found += way;
  }
  EXPECT_GT(found, 30);
}

TEST(PathTest, EndsAtTheGoalOrTheWaterNearestToIt) {
  MapData maps = MapsWithLand([](int column, int) { return column >= 300; });
  Path path;
  EXPECT_TRUE(maps.FindPath({0.1f, 0, 0.1f}, {0.2f, 5, 0.3f}, path));
  EXPECT_EQ(path, Path{Vec3(0.2f, 0, 0.3f)});
  EXPECT_TRUE(maps.FindPath({}, CenterOf(maps, 359, 100), path));
  // Distance to water counts as the larger of the column and row offsets: 359 - 299 and 100 - 40
  // are both 60, the farthest allowed. Column 360 is 61 away and fails.
  EXPECT_EQ(path.back(), CenterOf(maps, 299, 40));
  EXPECT_FALSE(maps.FindPath({}, CenterOf(maps, 360, 100), path));
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(maps.FindPath({}, {500, 0, 0}, path));
}

TEST(PathTest, NeverSqueezesBetweenCornersOfLand) {
  // These land cells touch only at corners. Crossing would take a step such as (5, 6) to (6, 5),
  // whose side cells (5, 5) and (6, 6) are both land.
  MapData maps = MapsWithLand([](int column, int row) { return column == row; });
  Path path;
  EXPECT_FALSE(maps.FindPath({50, 0, 50}, {-50, 0, -50}, path));
}

TEST(PathTest, StaysRightWhenItsSearchCounterWraps) {
  MapData maps = MapsWithLand([](int column, int row) { return column == 8 && row > 2; }, 16, 16);
  Path first, path;
  maps.FindPath({-150, 0, -150}, {150, 0, -150}, first);
  // With the first search these make 65535 = 2^16 - 1, so the three below span the wrap of a
  // 16-bit count.
  for (int i = 0; i < 65534; ++i) maps.FindPath({200, 0, 200}, {200, 0, 200}, path);
  for (int i = 0; i < 3; ++i) {
    maps.FindPath({-150, 0, -150}, {150, 0, -150}, path);
    EXPECT_EQ(path, first);
  }
}

// Both axes run diagonally: p adds LatticeH to x and z, q adds it to x and takes it from z.
// Lattice(2, 1) lies 3 spacings in x and 1 in z from Lattice(0, 0).
Vec3 Lattice(int p, int q) {
  p += 120;
  return {-204.8f + (p + q) * MapData::LatticeH, 0, -204.8f + (p - q) * MapData::LatticeH};
}

TEST(LatticeTest, RunsAlongTheLongerAxisThenZigZagsAndStepsAroundLand) {
  const MapData sea = MapData::OpenSea();
  Path path{Lattice(3, 1)};
  sea.LatticePath(Lattice(0, 0) + Vec3(0.3f, 0, 0), path);
  // With 3 to go along p and 1 along q, two p steps even them out, then q and p alternate.
  EXPECT_EQ(path, (Path{Lattice(0, 0), Lattice(1, 0), Lattice(2, 0), Lattice(2, 1), Lattice(3, 1)}));

  const auto rockAt = [&](Vec3 point) {
    const MapCell rock = sea.Chart(0).WorldToCell(point);
    return MapsWithLand([=](int column, int row) { return MapCell{column, row} == rock; });
  };
  path = {Lattice(3, 1)};
  rockAt(Lattice(2, 0)).LatticePath(Lattice(0, 0), path);
  EXPECT_EQ(path, (Path{Lattice(0, 0), Lattice(1, 0), Lattice(1, 1), Lattice(2, 1), Lattice(3, 1)}));

  const Vec3 goal = Lattice(-1, -1) + Vec3(1, 0, 0);
  path = {goal};
  rockAt(Lattice(-1, -1)).LatticePath(Lattice(0, 0), path);
  EXPECT_EQ(path, (Path{Lattice(0, 0), Lattice(-1, 0), goal}));
}

TEST(LatticeTest, AnNpcStepsFromPointToPointAndKeepsOffTheCoast) {
  // A tie, 2 and 2, goes to p, while 1 against -2 goes to q. A walker off its point first steps
  // onto it.
  EXPECT_EQ(MapData::NextLatticeStep(Lattice(0, 0), Lattice(2, 2)), Lattice(1, 0));
  EXPECT_EQ(MapData::NextLatticeStep(Lattice(0, 0), Lattice(1, -2)), Lattice(0, -1));
  EXPECT_EQ(MapData::NextLatticeStep(Lattice(0, 0) + Vec3(0.2f, 0, 0), Lattice(2, 2)), Lattice(0, 0));

  const MapData maps = MapsWithLand([](int column, int) { return column == 100; });
  const auto open = [&](int from, int to) {
    return maps.NpcStepOpen(CenterOf(maps, from, 9), CenterOf(maps, to, 9));
  };
  // At 6 cells from land a step closer is refused and one away allowed; 11 cells off is far
  // enough. The last step has both ends 12 cells off but crosses the land.
  EXPECT_FALSE(open(106, 105));
  EXPECT_TRUE(open(106, 107));
  EXPECT_TRUE(open(113, 111));
  EXPECT_FALSE(open(88, 112));
}

}  // namespace
}  // namespace saltmere

// Path-finding on the shipped maps. The budget for the median is 0.2 ms between points up to 100 units apart
// and 1.5 ms between any two. The farthest searches tell how much work a millisecond buys, which sets the
// allowance of each ship's searches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "game/world/map_data.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

constexpr int Searches = 2000;

Vec3 WaterAround(const MapData& maps, Random& random, Vec3 from, float reach) {
  const SeaChart chart = maps.Chart(MapData::MapIndexAt(from));
  while (true) {
    const Vec2 offset = random.InsideUnitCircle() * reach;
    const Vec3 point = from + Vec3(offset.x, 0, offset.y);
    if (chart.WaterIn(point)) return point;
  }
}

void FindPath(benchmark::State& state, float reach) {
  MapData maps = MapData::Shipped();
  Random random(1);
  const SystemTime time;
  PathFinder finder;
  std::vector<Vec3> path;
  std::vector<double> milliseconds;
  while (state.KeepRunning()) {
    const int map = random.Range(0, MapData::MapCount);
    const Vec3 from = maps.RandomOpenWater(random, 1, false, map, 0);
    const Vec3 to = WaterAround(maps, random, from, reach);
    const double began = time.Seconds();
    path.clear();
    finder.FindPath(maps.Chart(map), from, to, path);
    milliseconds.push_back((time.Seconds() - began) * 1000);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
  // What a ship that orders such moves asks of the server's budget for searches, on average.
  state.counters["mean_work"] =
      static_cast<double>(finder.WorkDone()) / static_cast<double>(milliseconds.size());
}
BENCHMARK_CAPTURE(FindPath, Near, 100)->Iterations(Searches);
BENCHMARK_CAPTURE(FindPath, Anywhere, 1.5f * MapSize)->Iterations(Searches);

struct Search {
  int map;
  Vec3 from;
  Vec3 to;
};

// Between the points of open water nearest to opposite corners of a map, as a hostile player would ask; the
// count of searches chooses the map and the corner.
Search Farthest(const MapData& maps, Random& random, int searches) {
  const int map = searches % MapData::MapCount;
  const int corner = searches / MapData::MapCount % 4;
  const Vec3 center = MapData::Get(map).center;
  const float east = corner & 1 ? 1 : -1, north = corner & 2 ? 1 : -1;
  const float reach = 0.45f * MapSize;
  return {map, maps.OpenWaterNear(random, map, center + Vec3(east * reach, 0, north * reach), 1),
          maps.OpenWaterNear(random, map, center - Vec3(east * reach, 0, north * reach), 1)};
}

void FindPathFarthest(benchmark::State& state) {
  MapData maps = MapData::Shipped();
  Random random(1);
  const SystemTime time;
  PathFinder finder;
  std::vector<Vec3> path;
  double worstMs = 0, totalMs = 0;
  int64_t worstWork = 0;
  int searches = 0;
  while (state.KeepRunning()) {
    const Search search = Farthest(maps, random, searches);
    const int64_t workBefore = finder.WorkDone();
    const double began = time.Seconds();
    path.clear();
    finder.FindPath(maps.Chart(search.map), search.from, search.to, path);
    const double ms = (time.Seconds() - began) * 1000;
    worstMs = std::max(worstMs, ms);
    totalMs += ms;
    worstWork = std::max(worstWork, finder.WorkDone() - workBefore);
    ++searches;
  }
  state.counters["worst_ms"] = worstMs;
  state.counters["worst_work"] = static_cast<double>(worstWork);
  state.counters["work_per_ms"] = static_cast<double>(finder.WorkDone()) / totalMs;
}
BENCHMARK(FindPathFarthest)->Iterations(MapData::MapCount * 4 * 8);

// As on a busy server: many far searches under way at once, each going on by a ship's share of a frame in
// its turn, so that each comes back to memory that the others have used since. An iteration is one round.
void FindPathFarthestInTurns(benchmark::State& state) {
  constexpr int Finders = 16;
  constexpr int64_t WorkPerTurn = 1'000;
  MapData maps = MapData::Shipped();
  Random random(1);
  const SystemTime time;
  std::vector<PathFinder> finders(Finders);
  std::vector<std::vector<Vec3>> paths(Finders);
  std::vector<bool> searching(Finders);
  int searches = 0;
  double totalMs = 0;
  while (state.KeepRunning()) {
    for (int i = 0; i < Finders; ++i) {
      const Search search = searching[i] ? Search{} : Farthest(maps, random, searches++);
      const double began = time.Seconds();
      if (!searching[i]) {
        paths[i].clear();
        searching[i] = finders[i].Begin(maps.Chart(search.map), search.from, search.to) ==
                       PathFinder::Outcome::Unfinished;
      }
      int64_t work = WorkPerTurn;
      if (searching[i]) searching[i] = finders[i].Continue(work, paths[i]) == PathFinder::Outcome::Unfinished;
      totalMs += (time.Seconds() - began) * 1000;
    }
  }
  int64_t work = 0;
  for (const PathFinder& finder : finders) work += finder.WorkDone();
  state.counters["work_per_ms"] = static_cast<double>(work) / totalMs;
}
BENCHMARK(FindPathFarthestInTurns)->Iterations(1'000);

// What a search costs beyond its work when its finder is made for it and freed after it, as Movement does
// once it keeps enough spare ones: what making the memory of a finder is worth, in units of work.
void NewFinder(benchmark::State& state) {
  constexpr int64_t Work = 500;
  MapData maps = MapData::Shipped();
  Random random(1);
  const SystemTime time;
  PathFinder kept;
  std::vector<Vec3> path;
  double keptMs = 0, newMs = 0, workMs = 0;
  int64_t workDone = 0;
  int searches = 0;
  const auto timed = [&](PathFinder& finder, const Search& search) {
    const double began = time.Seconds();
    finder.Begin(maps.Chart(search.map), search.from, search.to);
    int64_t work = Work;
    finder.Continue(work, path);
    return (time.Seconds() - began) * 1000;
  };
  while (state.KeepRunning()) {
    const Search search = Farthest(maps, random, searches++);
    // The second time, the search before it was as small.
    timed(kept, search);
    keptMs += timed(kept, search);
    const double began = time.Seconds();
    timed(*std::make_unique<PathFinder>(), search);
    newMs += (time.Seconds() - began) * 1000;
    // A whole far search, to tell what a unit of work costs.
    path.clear();
    const int64_t before = kept.WorkDone();
    const double searchBegan = time.Seconds();
    kept.FindPath(maps.Chart(search.map), search.from, search.to, path);
    workMs += (time.Seconds() - searchBegan) * 1000;
    workDone += kept.WorkDone() - before;
  }
  const double extraMs = (newMs - keptMs) / searches;
  state.counters["extra_ms"] = extraMs;
  state.counters["extra_work"] = extraMs * static_cast<double>(workDone) / workMs;
}
BENCHMARK(NewFinder)->Iterations(MapData::MapCount * 4 * 4);

void FindPathUnreachable(benchmark::State& state) {
  constexpr int Side = 512;
  std::vector<uint8_t> cells(size_t{Side} * Side);
  std::fill_n(cells.begin() + Side * Side / 2, Side, 1);
  MapData maps(std::make_shared<const WaterMask>(Side, Side, cells));
  std::vector<Vec3> path;
  while (state.KeepRunning()) benchmark::DoNotOptimize(maps.FindPath({0, 0, 100}, {0, 0, -100}, path));
}
BENCHMARK(FindPathUnreachable);

void LoadMaps(benchmark::State& state) {
  while (state.KeepRunning()) benchmark::DoNotOptimize(MapData::Load(AssetPath("")));
}
BENCHMARK(LoadMaps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace saltmere

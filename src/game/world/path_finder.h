// Finds a ship's way across one map: a search that shuns the coast, then straight legs in place of its steps.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/world/sea_chart.h"

namespace saltmere {

// Keeps its working memory from one search to the next, so it runs one at a time. A search may stop after
// some work and go on in a later call: it is the same search, so it finds the same path.
//
// Its memory is five bytes for each cell of the largest mask that it searched, border included (1.3 MB for
// 512 by 512), and eight for each entry of the open list (about 130 kB for the farthest search of a
// shipped map). The next search resets only the span of cells that the last one reached.
class PathFinder {
 public:
  enum class Outcome { Unfinished, Found, NoWay };

  // Closer to land than this many units a step costs extra, by up to this many times its length.
  static constexpr float PathSoftGap = 6.0f;
  static constexpr float PathCoastPenalty = 6.0f;
  // The most room that a straight leg tries to keep.
  static constexpr float PathGap = 3.0f;

  // Appends the waypoints; none when there is no way.
  bool FindPath(const SeaChart& chart, Vec3 from, Vec3 to, std::vector<Vec3>& result);

  // Starts a search that Continue carries out; the map and mask of the chart must outlive it.
  Outcome Begin(const SeaChart& chart, Vec3 from, Vec3 to);
  // Does at most `work` units of the search, takes what it did from `work`, and once Found appends the
  // waypoints. A unit is one cell taken from the open list, or a few points of a line tested for room; what
  // a line costs beyond what was left is taken first in the next call.
  Outcome Continue(int64_t& work, std::vector<Vec3>& result);
  // Every unit of work that this finder has done.
  int64_t WorkDone() const { return workDone; }

 private:
  // Its order among equal keys decides between equally short routes. A binary heap from its second slot,
  // so that two siblings always share a cache line.
  class MinHeap {
   public:
    void Clear() { count = 0; }
    bool Empty() const { return count == 0; }
    void Push(int item, float key);
    int Pop();
    // Asks for the whole list in the cache: a search that goes on after other work finds it cold, and in
    // order it comes far sooner than one level at a time.
    void Warm() const;
    // The next to be taken, unless a smaller one comes first.
    int Top() const { return entries[1].item; }

   private:
    struct Entry {
      int item;
      float key;
    };

    // The first is unused; the one after the last entry has an infinite key.
    std::vector<Entry> entries;
    size_t count = 0;
  };

  // Ending: the path is whole, and the work of its last line is still owed.
  enum class Phase { Idle, Direct, Searching, Pulling, Ending };

  void BeginSearch(const WaterMask& mask);
  // Takes back every cost that the last search wrote.
  void ForgetCosts();
  // Both give false when they ran out of work before the end.
  bool Search(int64_t& work);
  void TraceBack();
  bool PullString(int64_t& work, std::vector<Vec3>& result);
  // Whether the straight line from the leg's start has that room; charges its work.
  bool TestLine(Vec3 to, float gap, int64_t& work);
  // False while work is still owed.
  bool PayOwed(int64_t& work);
  void NextLeg();

  std::optional<SeaChart> chart;
  Phase phase = Phase::Idle;
  MapCell start;
  MapCell goal;
  Vec3 end;
  // Where the leg being drawn begins, the first step that it may reach, and the one being tried.
  Vec3 legFrom;
  int next = 0;
  int reach = 0;
  int64_t workDone = 0;
  int64_t owed = 0;

  // By padded index of the mask (WaterMask::PaddedIndex), so that a neighbour is a fixed step away: the
  // cost of reaching each cell, NotReached until the search reaches it and Closed once it is taken from the
  // open list; and by which of the directions the cheapest way reached it.
  std::vector<float> costs;
  std::vector<uint8_t> cameBy;
  // Every cost other than NotReached lies in this range of indices.
  int touchedBegin = 0;
  int touchedEnd = 0;
  MinHeap open;
  std::vector<Vec3> steps;
  std::vector<float> room;
  std::vector<float> leastRoom;
};

}  // namespace saltmere

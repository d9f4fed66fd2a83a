// Finds a ship's way across one map: a search that shuns the coast, then straight legs in place of its steps.
#pragma once

#include <cstdint>
#include <vector>

#include "game/world/sea_chart.h"

namespace saltmere {

// Keeps its working memory from one search to the next, so it runs one at a time.
class PathFinder {
 public:
  // Closer to land than this many units a step costs extra, by up to this many times its length.
  static constexpr float PathSoftGap = 6.0f;
  static constexpr float PathCoastPenalty = 6.0f;
  // The most room that a straight leg tries to keep.
  static constexpr float PathGap = 3.0f;

  // Appends the waypoints; none when there is no way.
  bool FindPath(const SeaChart& chart, Vec3 from, Vec3 to, std::vector<Vec3>& result);

 private:
  // Its order among equal keys decides between equally short routes.
  class MinHeap {
   public:
    void Clear() { count = 0; }
    bool Empty() const { return count == 0; }
    void Push(int item, float key);
    int Pop();

   private:
    struct Entry {
      int item;
      float key;
    };

    std::vector<Entry> entries;
    size_t count = 0;
  };

  struct Node {
    // Below every true cost once the node is closed.
    float cost = 0;
    // The search that the other fields belong to.
    uint16_t stamp = 0;
    uint8_t cameBy = 0;
  };

  void BeginSearch(const WaterMask& mask);
  void Search(const WaterMask& mask, MapCell start, MapCell goal);
  void TraceBack(const SeaChart& chart, MapCell start, MapCell goal, Vec3 end);
  void PullString(const SeaChart& chart, Vec3 from, std::vector<Vec3>& result);

  std::vector<Node> nodes;
  uint16_t search = 0;
  MinHeap open;
  std::vector<Vec3> steps;
  std::vector<float> room;
  std::vector<float> leastRoom;
};

}  // namespace saltmere

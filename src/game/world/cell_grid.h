// Things bucketed by map and place, so that finding what is near a point does not look at everything.
#pragma once

#include <vector>

#include "game/world/map_data.h"

namespace saltmere {

// T is a small value such as a Handle. What moves is put in anew each frame after Clear; what lies still is
// inserted and removed.
template <class T>
class CellGrid {
 public:
  // A cell about as wide as the usual radius serves best.
  explicit CellGrid(float cellSize)
      : cellSize(cellSize), side(CeilToInt(MapSize / cellSize)), cells(MapData::MapCount * side * side) {}

  // Keeps its memory for the next filling.
  void Clear() {
    for (std::vector<Entry>& cell : cells) cell.clear();
  }

  void Insert(const T& item, Vec3 position) { cells[IndexAt(position)].push_back({item, position}); }

  // The position is the one that it was inserted with.
  void Remove(const T& item, Vec3 position) {
    std::erase_if(cells[IndexAt(position)], [&](const Entry& entry) { return entry.item == item; });
  }

  // Calls visit(item) for everything on the centre's map within the radius, its rim included. The visitor
  // must not change the grid.
  template <class Visit>
  void ForEachWithin(Vec3 center, float radius, Visit&& visit) const {
    const int map = MapData::MapIndexAt(center);
    const MapCell first = CellAt(map, center - Vec3(radius));
    const MapCell last = CellAt(map, center + Vec3(radius));
    for (int row = first.row; row <= last.row; ++row) {
      for (int column = first.column; column <= last.column; ++column) {
        for (const Entry& entry : cells[IndexOf(map, {column, row})]) {
          if (SqrDistanceXZ(entry.position, center) <= radius * radius) visit(entry.item);
        }
      }
    }
  }

 private:
  struct Entry {
    T item;
    Vec3 position;
  };

  // What lies beyond a map's edge belongs to the cell at that edge.
  MapCell CellAt(int map, Vec3 point) const {
    const MapInfo& info = MapData::Get(map);
    return {Clamp(ToInt((point.x - info.MinX()) / cellSize), 0, side - 1),
            Clamp(ToInt((point.z - info.MinZ()) / cellSize), 0, side - 1)};
  }
  int IndexOf(int map, MapCell cell) const { return (map * side + cell.row) * side + cell.column; }
  int IndexAt(Vec3 point) const {
    const int map = MapData::MapIndexAt(point);
    return IndexOf(map, CellAt(map, point));
  }

  float cellSize;
  int side;
  std::vector<std::vector<Entry>> cells;
};

}  // namespace saltmere

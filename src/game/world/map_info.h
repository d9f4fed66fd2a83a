// Where a sea map lies, and the passages between maps.
#pragma once

#include <string>

#include "platform/core/vector.h"

namespace saltmere {

// The side of every map, in world units.
inline constexpr float MapSize = 409.6f;

struct MapInfo {
  std::string name;
  std::string maskResource;
  std::string minimapResource;
  std::string texturePath;
  Vec3 center;
  float width = MapSize;
  float height = MapSize;
  // The place among the maps that portals and tiers go by; unrelated to the place in the world.
  int gridX = 0;
  int gridY = 0;
  // The number in the names of the map's pictures.
  int art = 1;

  float MinX() const { return center.x - width / 2; }
  float MaxX() const { return center.x + width / 2; }
  float MinZ() const { return center.z - height / 2; }
  float MaxZ() const { return center.z + height / 2; }

  // The edges included.
  bool Contains(Vec3 point) const {
    return point.x >= MinX() && point.x <= MaxX() && point.z >= MinZ() && point.z <= MaxZ();
  }
};

// The top edge is the northern one.
enum class MapEdge { Top, Bottom, Left, Right };

struct MapPortal {
  int fromMap = 0;
  MapEdge fromEdge = MapEdge::Top;
  int toMap = 0;
  MapEdge toEdge = MapEdge::Top;

  bool operator==(const MapPortal&) const = default;
};

// Counted from a map's north-west corner.
struct MapCell {
  int column = 0;
  int row = 0;

  bool operator==(const MapCell&) const = default;
};

}  // namespace saltmere

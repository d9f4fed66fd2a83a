// Sailing along waypoints and turning on the spot, as players' and NPC ships both do.
#pragma once

#include <vector>

#include "platform/core/vector.h"

namespace saltmere {

class MapData;
class NetObject;

struct Route {
  struct Progress {
    bool moved = false;
    // The step towards the next waypoint that would have ended on land; 0 when there was none.
    float blockedStep = 0;
  };

  bool IsMoving() const { return pathIndex < Count(path); }
  Vec3 NextWaypoint() const { return path[pathIndex]; }
  void Clear() {
    path.clear();
    pathIndex = 0;
  }

  // Moves the ship up to that far, facing where it goes. A ship that stands on land may sail over it.
  Progress Sail(NetObject& ship, const MapData& maps, float distance);

  std::vector<Vec3> path;
  int pathIndex = 0;
};

// Turns whichever side is nearer towards the point, by at most that many degrees.
void TurnBroadside(NetObject& ship, Vec3 point, float maxDegrees);

// A damaged ship is slower.
float DamageSpeedFactor(int hp, int maxHp);

}  // namespace saltmere

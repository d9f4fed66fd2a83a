// The sailing state of a player's ship. Movement steers it.
#pragma once

#include "game/ship/route.h"
#include "platform/net/net_object.h"

namespace saltmere {

class ShipController final : public NetComponent {
 public:
  // Degrees a second.
  static constexpr float TurnSpeed = 560;

  explicit ShipController(NetObject& object) : NetComponent(object) {}

  // Only the server knows these two. A ship whose route is being searched for counts as moving. A stop
  // ends the search, and Movement gives its finder back in the ship's next frame.
  bool IsMoving() const { return route.IsMoving() || planning; }
  void ServerStop() {
    route.Clear();
    planning = false;
  }

  HookedSynced<Color> shipColor{this, {0.5f, 0.5f, 0.5f, 1}};
  // Points from collected sparkles.
  Synced<int> score{this};
  Synced<bool> zigzagMove{this, true};

  Route route;
  Vec3 goal;
  // A route to the goal is being searched for, or waits for the search under way to end.
  bool planning = false;
  int repathCount = 0;
  float slideTime = 0;
};

}  // namespace saltmere

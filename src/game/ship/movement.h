// Takes players' orders to sail, plans their routes and moves their ships. The server alone does this.
#pragma once

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"
#include "platform/core/vector.h"

namespace saltmere {

class ShipCombat;

class Movement {
 public:
  explicit Movement(ServerContext& server);

  // For an order given by hand: takes the helm from the autopilot and cancels a teleport, or says why not.
  [[nodiscard]] Refusal TakeHelm(ShipCombat& ship);
  // A point on land, or without a way to it, leaves the ship where it is.
  void ServerMoveTo(ShipCombat& ship, Vec3 target);

  void Sail(ShipCombat& ship);

 private:
  Refusal OrderMove(ShipCombat& ship, Vec3 target);
  void Plan(ShipCombat& ship, Vec3 latticeStart);
  void GetUnstuck(ShipCombat& ship, float step);
  bool TrySlide(ShipCombat& ship, Vec3 target, float length);

  ServerContext& server;
};

}  // namespace saltmere

// Capturing a beaten ship: a tenth of its gold, without sinking it.
#pragma once

#include <unordered_map>

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"
#include "platform/net/wire.h"

namespace saltmere {

class ShipCombat;
class Targetable;
class Targeting;

class Boarding {
 public:
  Boarding(ServerContext& server, const Targeting& targeting);

 private:
  Refusal Capture(ShipCombat& ship, NetId id);
  Refusal CheckCapture(const ShipCombat& ship, const Targetable& target) const;
  int Plunder(ShipCombat& victim, const ShipCombat& captor);

  ServerContext& server;
  const Targeting& targeting;
  // By account id: until when that player is safe from a second capture.
  std::unordered_map<int, double> playerCaptureLock;
};

}  // namespace saltmere

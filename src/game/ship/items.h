// Using the items of the item bar: the three switches, the two timed boons and the candle.
#pragma once

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"
#include "platform/core/vector.h"

namespace saltmere {

class ShipCombat;

class Items {
 public:
  explicit Items(ServerContext& server);

  [[nodiscard]] Refusal UseItem(ShipCombat& ship, int item);

 private:
  Refusal ServerUseCandle(ShipCombat& ship);
  Vec3 CandlePlace(const ShipCombat& ship) const;

  ServerContext& server;
};

// Spends one armour, powder or eagle eye if it is switched on, or switches it off when none is left.
// Says whether one was spent.
bool UseUpSwitchedItem(ShipCombat& ship, int item);

void ServerPruneCandles(ShipCombat& ship);

}  // namespace saltmere

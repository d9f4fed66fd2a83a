// Redeems the economy document's coupons, each once for an account, and slows down whoever guesses codes.
#pragma once

#include <string>

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"

namespace saltmere {

class LootGrants;
class ShipCombat;

class Coupons {
 public:
  Coupons(ServerContext& server, LootGrants& loot);

 private:
  void Redeem(ShipCombat& ship, const std::string& typed);
  // Returns the answer for the player.
  std::string Grant(ShipCombat& ship, const std::string& code);

  ServerContext& server;
  LootGrants& loot;
};

}  // namespace saltmere

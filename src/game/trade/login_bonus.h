// The monthly login calendar. It counts claims and not dates, so a missed day loses nothing but that day.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;

class LoginBonus {
 public:
  explicit LoginBonus(ServerContext& server);

 private:
  // Offers the day's reward, once for each day and login.
  void ServerLoginBonusTick(ShipCombat& ship);
  void Claim(ShipCombat& ship);

  ServerContext& server;
};

}  // namespace saltmere

// The autopilot's daily allowance, of everyone or of one player.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class AccountBinding;
class ShipCombat;
struct ShipServices;

class AllowanceCommands {
 public:
  explicit AllowanceCommands(ShipServices& rules);

 private:
  void SendInfo(ShipCombat& admin) const;
  void SetForAll(ShipCombat& admin, int minutes);
  void SetForPlayer(ShipCombat& admin, int id, int minutes);
  void ResetUsed(ShipCombat& admin, int id);

  ServerContext& server;
  AccountBinding& binding;
};

}  // namespace saltmere

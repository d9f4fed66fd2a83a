// Selecting a target and its ammunition, and who may attack whom.
#pragma once

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"
#include "platform/net/wire.h"

namespace saltmere {

class ShipCombat;
class Targetable;

class Targeting {
 public:
  explicit Targeting(ServerContext& server);

  // The map under the attacker decides.
  bool PvpBlocked(const ShipCombat& ship, const Targetable& target) const;
  bool FleetProtected(const ShipCombat& ship, const Targetable& target) const;
  // Asked again when a shot lands or a ship is boarded, as much may have changed since the order.
  bool MayHurt(const ShipCombat& ship, const Targetable& target) const;

 private:
  void SelectTarget(ShipCombat& ship, NetId id);
  Refusal SetAttacking(ShipCombat& ship, bool attack);
  Refusal CheckAttack(const ShipCombat& ship, const Targetable& target) const;

  ServerContext& server;
};

// Ignores what is no ammunition.
void SelectAmmo(ShipCombat& ship, int ammo);

}  // namespace saltmere

// Damage to a player's ship, its repair, its sinking and its return.
#pragma once

#include <string>

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"

namespace saltmere {

class ShipCombat;
class Travel;

class Hull {
 public:
  static constexpr int RepairPerStep = 4000;
  static constexpr float RepairBlockAfterHit = 4;
  static constexpr float FirstRepairDelay = 1;

  Hull(ServerContext& server, Travel& travel);

  // From anyone; `by` is the name that the player reads. Says whether this hit sank the ship.
  bool TakeDamage(ShipCombat& ship, int amount, const std::string& by, bool powder, float textDelay);

  // Fails under fire.
  bool TryStartRepair(ShipCombat& ship);

  void ServerRepairLoop(ShipCombat& ship);
  void ServerSinkTick(ShipCombat& ship);

 private:
  Refusal Repair(ShipCombat& ship, bool start);
  void ServerSink(ShipCombat& ship, const std::string& by);
  void ServerRespawn(ShipCombat& ship);

  ServerContext& server;
  Travel& travel;
};

}  // namespace saltmere

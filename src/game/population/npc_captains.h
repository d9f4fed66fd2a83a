// Sails the NPC ships: they wander until they are hit, and then lie still and fire back.
#pragma once

#include "game/ship/server_context.h"
#include "platform/core/roster.h"

namespace saltmere {

class Hull;
class NpcShip;
class ShipCombat;

class NpcCaptains {
 public:
  NpcCaptains(ServerContext& server, Hull& hull);

  // In the order of their spawning; one that has just been sunk is still among them.
  const Roster<NpcShip>& ServerAll() const { return ships; }
  void Enlist(NpcShip& npc);

  void Tick();

 private:
  void ForgetTarget(const ShipCombat& player);
  void Steer(NpcShip& npc);
  void CombatTick(NpcShip& npc, ShipCombat& target);

  ServerContext& server;
  Hull& hull;
  Roster<NpcShip> ships;
};

}  // namespace saltmere

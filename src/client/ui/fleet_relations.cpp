/*
 * Holds the fleet relations and island owners that the server last sent, and answers questions
 * from those lists alone. Each message replaces its lists whole; until the first one they are
 * empty, and every fleet is neither ally nor enemy.
 */
#include "client/ui/fleet_relations.h"

#include <algorithm>

#include "game/ship/ship_combat.h"
#include "game/social/fleet_protocol.h"
#include "platform/gui/current.h"
#include "platform/net/net_client.h"

namespace saltmere {

FleetRelations::FleetRelations(NetClient& net, const ShipCombat& ship) : net(net), ship(ship) {
  // The handlers keep `this`, so the object must stay in place while the net client can call them.
  net.OnCall(TargetFleetRelRpc, [this](const std::vector<int>& allies, const std::vector<int>& enemies) {
    localAllies = allies;
    localEnemies = enemies;
  });
  net.OnCall(TargetIslandOwnersRpc,
             [this](const std::vector<int>& fleetIds, const std::vector<std::string>& tags) {
               islandFleet = fleetIds;
               islandTag = tags;
             });
}

void FleetRelations::ClientFleetRelTick() {
  if (nextFleetRelReq.Due(Gui::Time())) net.Send(CmdFleetRelRequest);
}

bool FleetRelations::IsAlly(int fleetId) const { return std::ranges::count(localAllies, fleetId) > 0; }

bool FleetRelations::IsEnemy(int fleetId) const { return std::ranges::count(localEnemies, fleetId) > 0; }

Color FleetRelations::FleetColorFor(int fleetId) const {
  // Tested before the own fleet: a player without a fleet also has id 0 and would otherwise see
  // all fleetless ships as his own. An id in both lists shows as an enemy.
  if (fleetId == 0) return TagNoFleet;
  if (fleetId == ship.fleetId) return TagOwn;
  if (IsEnemy(fleetId)) return TagEnemy;
  return IsAlly(fleetId) ? TagAlly : TagNeutral;
}

}  // namespace saltmere

// Handing out islands, and setting, repairing and trying their towers.
#pragma once

#include <string>

#include "game/ship/server_context.h"

namespace saltmere {

class FleetStore;
class ShipCombat;
struct TowerServices;

class TowerCommands {
 public:
  TowerCommands(ServerContext& server, TowerServices& islands, const FleetStore& fleets);

 private:
  void SendTowerInfo(ShipCombat& admin) const;
  void SetOwner(ShipCombat& admin, const std::string& towerId, int map, int fleetId);
  void SetLevel(ShipCombat& admin, const std::string& towerId, int level);
  void Repair(ShipCombat& admin, const std::string& towerId);
  void TestShot(ShipCombat& admin, const std::string& towerId);

  // Tower changes are otherwise saved a few seconds later; the answer waits for them to land.
  void ConfirmWhenSaved(ShipCombat& admin, std::string text);

  ServerContext& server;
  TowerServices& islands;
  const FleetStore& fleets;
};

}  // namespace saltmere

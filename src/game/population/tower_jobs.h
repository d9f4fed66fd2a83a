// Building, upgrading and repairing a fleet's towers. Jobs follow the calendar, so they run on through a
// restart.
#pragma once

#include <string>

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"

namespace saltmere {

class FleetStore;
class IslandTower;
class ShipCombat;
class Sieges;
class TowerStore;
class Towers;

class TowerJobs {
 public:
  TowerJobs(ServerContext& server, FleetStore& fleets, TowerStore& store, Towers& towers,
            const Sieges& sieges)
      : server(server), fleets(fleets), store(store), towers(towers), sieges(sieges) {}

  Refusal FleetAction(ShipCombat& ship, const std::string& towerId, int job);
  void Tick(IslandTower& tower);

 private:
  Refusal CheckJob(const IslandTower& tower, int job) const;
  void Start(IslandTower& tower, int job);
  void ApplyProgress(IslandTower& tower);
  void Complete(IslandTower& tower);

  ServerContext& server;
  FleetStore& fleets;
  TowerStore& store;
  Towers& towers;
  const Sieges& sieges;
};

}  // namespace saltmere

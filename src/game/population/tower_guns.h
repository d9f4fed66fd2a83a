// Whom the towers shoot at: those who attack their island, and the declared enemies of its owner.
#pragma once

#include <map>
#include <vector>

#include "game/ship/server_context.h"
#include "platform/core/clock.h"
#include "platform/core/object.h"

namespace saltmere {

class FleetStore;
class Hull;
class IslandTower;
class ShipCombat;
class Towers;

class TowerGuns {
 public:
  TowerGuns(ServerContext& server, Hull& hull, const FleetStore& fleets, const Towers& towers)
      : server(server), hull(hull), fleets(fleets), towers(towers) {}

  // For a tower that stands.
  void Tick(IslandTower& tower);
  // A volley that hurts nobody.
  void ServerTestShot(IslandTower& tower, ShipCombat& ship);

  // The ship stays a target until it is out of the range of all the map's towers.
  void AddAggressor(int map, ShipCombat& ship);
  void ForgetAggressors(int map) { mapAggressors.erase(map); }

 private:
  static constexpr double ScanPeriod = 0.5;

  struct Aggressors {
    std::vector<Handle<ShipCombat>> ships;
    Interval pruning{ScanPeriod};
  };

  struct Candidate {
    ShipCombat* ship;
    float distance;
  };

  bool IsAggressor(int map, ShipCombat& ship);
  void PruneAggressors(int map);
  bool IsHostile(const IslandTower& tower, ShipCombat& ship);
  ShipCombat* PickTarget(const IslandTower& tower);
  void Volley(IslandTower& tower, Handle<ShipCombat> victim, int damage);
  void Shoot(IslandTower& tower, Handle<ShipCombat> victim, int muzzle, int damage);

  ServerContext& server;
  Hull& hull;
  const FleetStore& fleets;
  const Towers& towers;
  std::map<int, Aggressors> mapAggressors;
  // Kept only for its memory, so that a scan allocates nothing.
  std::vector<Candidate> candidates;
};

// The tower at which the ship is firing, or null.
IslandTower* TowerAttackedBy(const ShipCombat& ship);

}  // namespace saltmere

// How towers fall and islands change hands. An island goes to the fleet that did the most to take it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "game/ship/server_context.h"

namespace saltmere {

class FleetStore;
class IslandTower;
class ShipCombat;
class TowerGuns;
class TowerStore;
class Towers;
struct Hit;

namespace Fleets {
struct Fleet;
}

class Sieges {
 public:
  Sieges(ServerContext& server, FleetStore& fleets, TowerStore& store, Towers& towers, TowerGuns& guns);

  // Before the damage: says whether the hit counts, and if so notes who dealt it.
  bool AcceptHit(IslandTower& tower, const Hit& hit);
  // After damage that left the tower standing.
  void Withstood(IslandTower& tower, const Hit& hit);

  // Seconds since a tower of the map was hit, or since the server started.
  double CalmFor(int map) const;
  bool UnderAttack(int map) const;

  // Without a fight. Nobody, or a fleet that does not exist, puts the towers back as the layout has them.
  void ServerSetIslandOwner(int map, int fleetId);

 private:
  struct Share {
    int fleetId;
    int64_t damage;
  };

  struct Siege {
    double lastMapHit = 0;
    // In the order of the fleets' first hits, which decides a tie.
    std::vector<Share> siegeDamage;
  };

  void Credit(int map, int fleetId, int damage);
  void ServerDestroyed(IslandTower& tower);
  // 0 when no fleet has a claim.
  int Winner(int map, int previousOwner);
  void Conquer(int map, const ShipCombat& killer);
  // In the logs of both fleets, and to every player.
  void TellOfConquest(int map, const Fleets::Fleet& winner, int previousOwner, const ShipCombat& killer);
  // Ends the siege and every attack on the island, and records its owner.
  void HandOver(int map, int fleetId);
  void OnFleetGone(int fleetId);

  ServerContext& server;
  FleetStore& fleets;
  TowerStore& store;
  Towers& towers;
  TowerGuns& guns;
  std::map<int, Siege> byMap;
};

}  // namespace saltmere

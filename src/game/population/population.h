// Keeps every map stocked: how many of each PopulationKind it should hold, and the spawns that see to it.
#pragma once

#include <vector>

#include "game/population/population_info.h"
#include "game/ship/server_context.h"

namespace saltmere {

class NetObject;
class Targetable;
class TargetSpawner;
class Treasure;
class Treasures;

class Population {
 public:
  using Info = PopulationInfo;

  // What gifts, the Black Pearl, the dragon, admirals and the targets of events count as.
  static constexpr int NoKind = -1;

  // An unpopulated server holds only what its settings ask for.
  Population(ServerContext& server, Treasures& treasures, TargetSpawner& spawner, bool populated);

  static int Default(int map, int kind);
  int Target(int map, int kind) const;
  std::vector<NetObject*> Collect(int map, int kind) const;
  int Alive(int map, int kind) const;
  Info BuildInfo() const;

  // Brings every map to its targets at once: at the start, and whenever a target may have changed.
  void ReconcilePopulation();
  void SpawnPop(int map, int kind);

  // For one that was killed or collected: another comes in its kind's time, if the map is short by then.
  void Replace(const Targetable& target);
  void Replace(const Treasure& treasure);

 private:
  // What is alive, by PopIndex.
  std::vector<std::vector<NetObject*>> Census() const;
  void RemoveSurplus(std::vector<NetObject*>& objects, int surplus);
  void RespawnPopLater(int map, int kind);

  ServerContext& server;
  Treasures& treasures;
  TargetSpawner& spawner;
  bool populated;
  // The respawns that are not yet due, by PopIndex.
  std::vector<int> popPending;
};

}  // namespace saltmere

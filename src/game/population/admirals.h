// Counts kills for the economy's admiral rules, and calls an admiral when a rule's count is full.
#pragma once

#include "game/population/target_spawner.h"

namespace saltmere {

class Admirals {
 public:
  Admirals(ServerContext& server, TargetSpawner& spawner) : server(server), spawner(spawner) {}

  // Announces it to everyone. Null when there is no such rule, or what it names cannot be spawned.
  NpcShip* SpawnAdmiral(int rule, int map, TargetSpawner::Place at = {});
  void CountAdmiralKill(const Targetable& npc);

 private:
  bool IsAtSea(int rule) const;

  ServerContext& server;
  TargetSpawner& spawner;
};

}  // namespace saltmere

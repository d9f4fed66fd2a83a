// Counts kills for the economy's admiral rules, and calls an admiral when a rule's count is full.
#pragma once

#include "game/population/target_spawner.h"

namespace saltmere {

namespace LootDB {
struct AdmiralRule;
}

class Admirals {
 public:
  Admirals(ServerContext& server, TargetSpawner& spawner) : server(server), spawner(spawner) {}

  // Announces it to everyone. Null when there is no such rule, or what it names cannot be spawned.
  NpcShip* SpawnAdmiral(int rule, int map, TargetSpawner::Place at = {});
  void CountAdmiralKill(const Targetable& npc);

 private:
  bool IsAtSea(int rule) const;
  // The place asked for when it is water, else open water somewhere on the map.
  Vec3 PlaceOn(int map, TargetSpawner::Place at);
  // The event's ship or the NPC that the rule names; null when it names neither.
  NpcShip* SpawnShip(const LootDB::AdmiralRule& wanted, int map, Vec3 place);

  ServerContext& server;
  TargetSpawner& spawner;
};

}  // namespace saltmere

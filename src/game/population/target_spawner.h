// Makes NPC ships and monsters, with the values of their kind, of the economy document and of their event.
#pragma once

#include <optional>
#include <string>

#include "game/ship/server_context.h"
#include "platform/core/vector.h"

namespace saltmere {

class Monster;
class NpcCaptains;
class NpcShip;
class Targetable;

namespace LootDB {
struct EventNpc;
}

// Without a point, a spawn picks open water of the map. The caller may go on changing what it is given:
// clients are sent the state that it has at the end of the frame.
class TargetSpawner {
 public:
  using Place = std::optional<Vec3>;

  // How far from the map's edges an NPC ship appears.
  static constexpr float NpcEdgeGap = 25;

  TargetSpawner(ServerContext& server, NpcCaptains& captains);

  NpcShip& SpawnNpc(int map, int kind, Place at = {});
  Monster& SpawnMonster(int map, int species, Place at = {});
  // One of the species that live on the map's tier.
  Monster& SpawnCreature(int map);

  // Null when the event is of the other sort, or names a kind that does not exist.
  NpcShip* SpawnEventNpc(const LootDB::EventNpc& event, int map, Place at = {});
  Monster* SpawnEventMonster(const LootDB::EventNpc& event, int map, Place at = {});
  Targetable* SpawnEventTarget(const LootDB::EventNpc& event, int map, Place at = {});

  // Runs by itself whenever an economy document is applied. What is damaged keeps its share of health.
  void ApplyNpcStatsAll();

 private:
  void ApplyNpcStats(NpcShip& npc);
  void ApplyEventMonsterHp(Targetable& monster);
  void ApplyMonsterRewards(Monster& monster, int tier);
  void ApplyLootTable(Targetable& target, const std::string& key, float mul);
  void MarkAsEvent(Targetable& target, const LootDB::EventNpc& event);

  ServerContext& server;
  NpcCaptains& captains;
};

// The table pays in place of the target's own gold, pearls and experience.
void PayFromTable(Targetable& target, const std::string& key, float mul);

}  // namespace saltmere

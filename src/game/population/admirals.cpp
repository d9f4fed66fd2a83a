/*
 * Ties each admiral to its rule by the rule's index in the current economy data. Progress is kept
 * in the economy, while the admiral itself carries the index. A kill is held against each rule in
 * turn, and one that fills a rule calls its admiral to where the victim lay.
 */
#include "game/population/admirals.h"

#include "game/data/economy_rules.h"
#include "game/data/economy_store.h"
#include "game/data/loot_keys.h"
#include "game/data/npc_kinds.h"
#include "game/population/npc_ship.h"
#include "game/ship/ships.h"
#include "game/world/map_data.h"
#include "platform/core/log.h"

namespace saltmere {
namespace {

constexpr int AdmiralClearance = 6;

// A rule with an event counts that event's targets, whatever their kind. A rule without one counts
// NPCs of its kind that belong to no event, since both event ids must then be empty.
bool Counts(const LootDB::AdmiralRule& rule, const Targetable& npc) {
  return rule.sourceEv == npc.eventId && (!rule.sourceEv.empty() || rule.source == npc.kind);
}

}  // namespace

NpcShip* Admirals::SpawnAdmiral(int rule, int map, TargetSpawner::Place at) {
  if (!HasIndex(server.data.Current().admirals, rule)) return nullptr;
  const LootDB::AdmiralRule& wanted = server.data.Current().admirals[rule];
  NpcShip* admiral = SpawnShip(wanted, map, PlaceOn(map, at));
  if (!admiral) return nullptr;

  // IsAtSea finds the admiral by these two fields, and Deaths leaves it out of the counting by the
  // first.
  admiral->admiralSpawn = true;
  admiral->admiralRule = rule;
  admiral->displayName = wanted.name;
  PayFromTable(*admiral, LootKey::Admiral(rule), 1);

  const std::string text = fmt::format("{} {}'de görüldü!", wanted.name, MapData::Get(map).name);
  server.ships.Announce(text);
  Log::Info("Saltmere: {}", text);
  return admiral;
}

Vec3 Admirals::PlaceOn(int map, TargetSpawner::Place at) {
  return Flat(at && server.maps.IsWater(*at)
                  ? *at
                  : server.maps.RandomOpenWater(server.random, AdmiralClearance, false, map,
                                                TargetSpawner::NpcEdgeGap));
}

NpcShip* Admirals::SpawnShip(const LootDB::AdmiralRule& wanted, int map, Vec3 place) {
  // An event whose target is not a ship falls through to the rule's NPC kind.
  const LootDB::EventNpc* event = LootDB::FindEvent(server.data, wanted.spawnEv);
  if (event && event->target == LootDB::EventNpc::TargetShip)
    return spawner.SpawnEventNpc(*event, map, place);
  if (IsNpcKind(wanted.spawn)) return &spawner.SpawnNpc(map, wanted.spawn, place);
  return nullptr;
}

// Kills made while a rule's admiral lives are lost to that rule.
void Admirals::CountAdmiralKill(const Targetable& npc) {
  const std::vector<LootDB::AdmiralRule>& rules = server.data.Current().admirals;
  for (int rule = 0; rule < Count(rules); ++rule) {
    if (!Counts(rules[rule], npc) || IsAtSea(rule)) continue;
    // With a count of 10 and a progress of 9, this kill makes 10: 0 is stored and the admiral is
    // called. The reset stands even when nothing could be spawned.
    const int progress = SaturatingAdd(rules[rule].progress, 1);
    const bool full = progress >= rules[rule].count;
    server.economy.SetAdmiralProgress(rule, full ? 0 : progress);
    if (full) SpawnAdmiral(rule, MapData::MapIndexAt(npc.Position()), npc.Position());
  }
}

bool Admirals::IsAtSea(int rule) const {
  return server.ships.AllTargets().Find([rule](const Targetable& target) {
    return target.admiralSpawn && target.admiralRule == rule && !target.IsDead();
  });
}

}  // namespace saltmere

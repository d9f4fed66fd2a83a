/*
 * Spawns a ship or monster and lays its values on in layers: those of its kind, then the economy
 * document's, then those of an event. The event functions build on the plain ones and mark the
 * result afterwards, so what depends on the event has to be worked out once more. The kind's own
 * hit points stay in baseHp, which lets ApplyNpcStatsAll recompute living ships whenever a
 * document is applied. Of the monsters, only those with an event are refreshed then, and only in
 * their hit points.
 */
#include "game/population/target_spawner.h"

#include "game/data/economy_rules.h"
#include "game/data/game_data.h"
#include "game/data/loot_tables.h"
#include "game/data/npc_gemi_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/ship_design_db.h"
#include "game/population/monster.h"
#include "game/population/npc_captains.h"
#include "game/population/npc_ship.h"
#include "game/ship/ships.h"
#include "game/world/map_data.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

NpcModel ModelOf(int kind) {
  switch (kind) {
    case KindPirate: return NpcModel::Pirate;
    case KindCalico: return NpcModel::Calico;
    case KindSparrow: return NpcModel::Sparrow;
    case KindBlackPearl: return NpcModel::BlackPearl;
    default: return NpcModel::Boat;
  }
}

int SpriteOf(int kind) {
  if (const int number = NpcGemiDB::FromKind(kind)) return NpcShip::GemiSpriteBase + number;
  if (kind == KindSnowman) return NpcShip::SnowmanSprite;
  return kind == KindRackham ? NpcShip::RackhamSprite : NpcShip::ModelSprite;
}

// The code has to fit in one byte. Whatever sprite is shown takes the length and ring of Rackham's
// ship, while ModelSprite leaves both as they were.
void ShowSprite(NpcShip& npc, int code) {
  npc.spriteNpc = static_cast<uint8_t>(code);
  if (code == NpcShip::ModelSprite) return;
  npc.shipLength = NpcShip::RackhamLength;
  npc.ringSize = NpcShip::RackhamRing;
}

// The open water that each wants around it.
int NpcClearance(int kind) { return kind == KindPirate || kind == KindBoat ? 6 : 8; }
int MonsterClearance(int species) {
  return species == MonsterDB::Dragon ? 10 : species == MonsterDB::Wreck ? 6 : 5;
}

// Zero and negative numbers both mean "not set": 0, -1 and 40 give 40.
template <class Number>
Number FirstPositive(Number first, Number second, Number fallback = 0) {
  return first > 0 ? first : second > 0 ? second : fallback;
}

// An event and a kind's override have the same two fields, which count as one.
bool TakeDamageRange(NpcShip& npc, const auto& source) {
  // One positive end is enough to claim the whole range. A minimum of 50 with no maximum gives 50
  // to 50, and a maximum of 80 alone gives 0 to 80.
  if (source.minDmg <= 0 && source.maxDmg <= 0) return false;
  npc.minDamage = std::max(source.minDmg, 0);
  npc.maxDamage = std::max(npc.minDamage, source.maxDmg);
  return true;
}

int Scaled(float mul, int value) { return RoundToInt(mul * static_cast<float>(value)); }

}  // namespace

void PayFromTable(Targetable& target, const std::string& key, float mul) {
  target.lootKey = key;
  target.lootMul = mul;
  target.goldReward = target.coralReward = target.xpReward = 0;
}

TargetSpawner::TargetSpawner(ServerContext& server, NpcCaptains& captains)
    : server(server), captains(captains) {
  server.data.applied.Connect([this] { ApplyNpcStatsAll(); });
}

NpcShip& TargetSpawner::SpawnNpc(int map, int kind, Place at) {
  NpcShip& npc = server.net.Spawn<NpcShip>(server.data);
  npc.SetPosition(
      at ? *at : server.maps.RandomOpenWater(server.random, NpcClearance(kind), false, map, NpcEdgeGap));
  npc.SetHeading(server.random.Range(0.0f, 360.0f));
  npc.kind = kind;
  npc.displayName = NpcKindName(kind);
  npc.model = ModelOf(kind);
  ShowSprite(npc, SpriteOf(kind));

  const NpcDefaults defaults = NpcDefaultsOf(kind);
  npc.baseHp = defaults.hp;
  // The kind's rewards must be set before ApplyLootTable, which zeroes them when the document has
  // a table for this kind. In the other order the ship would have both its own rewards and the
  // table's.
  npc.goldReward = defaults.gold;
  npc.coralReward = defaults.coral;
  npc.xpReward = defaults.xp;
  ApplyLootTable(npc, LootKey::Npc(kind), 1);
  ApplyNpcStats(npc);

  server.ships.AddTarget(npc);
  captains.Enlist(npc);
  return npc;
}

Monster& TargetSpawner::SpawnMonster(int map, int species, Place at) {
  Monster& monster = server.net.Spawn<Monster>(server.data);
  monster.SetPosition(
      at ? *at : server.maps.RandomOpenWater(server.random, MonsterClearance(species), false, map, 0));
  monster.ServerSetup(server.random, species, server.random.Range(0, MonsterDB::Get(species).variants));
  ApplyMonsterRewards(monster, MapData::Tier(map));
  // Taken after the tier has scaled maxHp, so an event without hit points of its own falls back on
  // the value for this map.
  monster.baseHp = monster.maxHp;
  server.ships.AddTarget(monster);
  return monster;
}

Monster& TargetSpawner::SpawnCreature(int map) {
  // Each tier in use needs at least one species, or there is nothing to draw from.
  const std::vector<int> species = MonsterDB::ForTier(MapData::Tier(map));
  return SpawnMonster(map, species[server.random.Range(0, Count(species))]);
}

// All but the creatures pay their gold and pearls from tables, when they die.
void TargetSpawner::ApplyMonsterRewards(Monster& monster, int tier) {
  const MonsterDB::Species& def = monster.Def();
  // Tier 1 reads entry 0, and a tier beyond the table uses its last entry. The other tables read
  // with this step must be at least as long as TierHpMul.
  const int step = Clamp(tier - 1, 0, Count(MonsterDB::TierHpMul) - 1);
  monster.maxHp = def.hp;
  monster.goldReward = 0;
  monster.xpReward = def.xp;

  if (monster.IsWreck()) {
    monster.maxHp = MonsterDB::WreckHp[step];
    // Experience grows in step with hit points. If the base were 1000 hit points for 50
    // experience, a wreck of 3000 would give 150.
    monster.xpReward = RoundToInt(static_cast<double>(monster.maxHp) * def.xp / MonsterDB::WreckBaseHp);
  } else if (monster.IsCreature()) {
    const float rewardMul = MonsterDB::TierRewardMul[step];
    monster.maxHp = Scaled(MonsterDB::TierHpMul[step], def.hp);
    monster.goldReward = Scaled(rewardMul, def.gold);
    monster.coralReward = Scaled(rewardMul, def.coral);
    monster.xpReward = Scaled(rewardMul, def.xp);
    // The table is given the same multiplier as the creature's own rewards, so an overridden
    // creature still pays by tier.
    ApplyLootTable(monster, LootKey::Monster(monster.species), rewardMul);
  }
}

NpcShip* TargetSpawner::SpawnEventNpc(const LootDB::EventNpc& event, int map, Place at) {
  // A valid sprite design takes precedence over the event's kind, which then need not exist. Such
  // a ship is spawned as KindRackham, whose defaults apply wherever the event sets nothing.
  const bool showsDesign = ShipDesignDB::IsValid(event.design) && ShipDesignDB::IsSprite(event.design);
  if (event.target != LootDB::EventNpc::TargetShip || (!showsDesign && !IsNpcKind(event.kind)))
    return nullptr;

  NpcShip& npc = SpawnNpc(map, showsDesign ? KindRackham : event.kind, at);
  if (showsDesign) {
    ShowSprite(npc, NpcShip::DesignSpriteBase + event.design);
    // Set before MarkAsEvent, so that a name given by the event replaces the design's.
    npc.displayName = server.data.DesignName(event.design);
  }
  MarkAsEvent(npc, event);
  // SpawnNpc has already done this, but before the ship had its eventId, so the event's values
  // were not yet found.
  ApplyNpcStats(npc);
  return &npc;
}

Monster* TargetSpawner::SpawnEventMonster(const LootDB::EventNpc& event, int map, Place at) {
  if (!event.IsMonster() || !MonsterDB::IsValid(event.kind)) return nullptr;

  Monster& monster = SpawnMonster(map, event.kind, at);
  MarkAsEvent(monster, event);
  ApplyEventMonsterHp(monster);
  return &monster;
}

Targetable* TargetSpawner::SpawnEventTarget(const LootDB::EventNpc& event, int map, Place at) {
  if (event.IsMonster()) return SpawnEventMonster(event, map, at);
  return SpawnEventNpc(event, map, at);
}

void TargetSpawner::MarkAsEvent(Targetable& target, const LootDB::EventNpc& event) {
  target.eventId = event.id;
  if (!IsBlank(event.name)) target.displayName = Trim(event.name);
  // The scale is in percent. Zero or less means 100, and the rest is held between 20 and 500: 10
  // gives 0.2 and 900 gives 5.
  target.eventScale = static_cast<float>(event.scale <= 0 ? 100 : Clamp(event.scale, 20, 500)) / 100;
  target.eventVisible = event.alwaysVisible;
  target.eventDot = event.dotColor;
  target.eventDotSize = static_cast<uint8_t>(Clamp(event.dotSize, 1, 3));
  // Comes after the kind's table, so the event's own table replaces it if there is one, and
  // otherwise the kind's rewards stand.
  ApplyLootTable(target, LootKey::Event(event.id), 1);
}

void TargetSpawner::ApplyLootTable(Targetable& target, const std::string& key, float mul) {
  if (LootDB::IsOverridden(server.data, key)) PayFromTable(target, key, mul);
}

// Field by field, the event goes before the document's override for the kind, and that before the kind.
void TargetSpawner::ApplyNpcStats(NpcShip& npc) {
  // These stand in for a missing override or event so that the fields can be read without null
  // tests. Their default values must therefore count as not set.
  static const LootDB::NpcStat NoOverride;
  static const LootDB::EventNpc NoEvent;
  const LootDB::NpcStat* foundStat = LootDB::NpcStatOf(server.data, npc.kind);
  const LootDB::EventNpc* foundEvent = LootDB::FindEvent(server.data, npc.eventId);
  const LootDB::NpcStat& stat = foundStat ? *foundStat : NoOverride;
  const LootDB::EventNpc& event = foundEvent ? *foundEvent : NoEvent;
  const NpcDefaults base = NpcDefaultsOf(npc.kind);

  if (!TakeDamageRange(npc, event) && !TakeDamageRange(npc, stat)) TakeDamageRange(npc, base);
  // Zero is a valid choice here, so only a negative number passes the decision on. If the override
  // is negative too, the clamp makes it 0.
  npc.shotKind =
      static_cast<uint8_t>(Clamp(event.anim >= 0 ? event.anim : stat.anim, 0, NpcShip::MaxShotKind));
  npc.range = FirstPositive(event.range, stat.range, base.range);
  npc.fireInterval = FirstPositive(event.reload, stat.reload, NpcFireInterval);
  // A ship whose event was deleted keeps that event's hit points.
  if (foundEvent) npc.eventHp = event.hp;
  // With no hit points from the event, 800 from the override and 500 from the kind, the ship gets
  // 800.
  npc.ResizeHp(FirstPositive(npc.eventHp, stat.hp, npc.baseHp));
}

void TargetSpawner::ApplyEventMonsterHp(Targetable& monster) {
  // If the event has been deleted, nothing is changed and the monster keeps the hit points it has.
  if (const LootDB::EventNpc* event = LootDB::FindEvent(server.data, monster.eventId)) {
    monster.ResizeHp(FirstPositive(event->hp, monster.baseHp));
  }
}

void TargetSpawner::ApplyNpcStatsAll() {
  for (Targetable& target : server.ships.AllTargets()) {
    if (target.IsDead()) continue;
    if (target.Is(ObjectType::NpcShip)) ApplyNpcStats(static_cast<NpcShip&>(target));
    if (target.Is(ObjectType::Monster)) ApplyEventMonsterHp(target);
  }
}

}  // namespace saltmere

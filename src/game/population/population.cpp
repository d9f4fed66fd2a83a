/*
 * Compares what is alive of each kind on each map with a target, then spawns the shortfall or
 * removes the surplus. One shared walk over treasures and ships decides what is a member, so the
 * counts, the administrator's figures and the reconciling all agree. Losses take a slower path:
 * Replace books a delayed respawn, which popPending counts until it is due. Reconciling subtracts
 * those bookings, so a gap that already has a respawn on its way is not filled twice.
 */
#include "game/population/population.h"

#include <algorithm>

#include "game/account/server_config.h"
#include "game/data/economy_rules.h"
#include "game/data/npc_kinds.h"
#include "game/population/monster.h"
#include "game/population/target_spawner.h"
#include "game/population/treasure.h"
#include "game/population/treasures.h"
#include "game/ship/ships.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

namespace Kind = PopulationKind;

constexpr int CellCount = MapData::MapCount * Kind::KindCount;

// In seconds.
constexpr float TreasureRespawnDelay = 3;
constexpr float ChestRespawnDelay = 90;
constexpr float MonsterRespawnDelay = 15;
constexpr float NpcRespawnDelay = 30;

// The tier range includes both ends. An entry that leaves it out covers tiers 1 to 4, while {4,
// NpcRespawnDelay, 2, 3} puts four on each map of tiers 2 and 3 and none elsewhere.
struct Stocking {
  int perMap;
  float respawnDelay;
  // The map tiers that hold it.
  int firstTier = 1;
  int lastTier = 4;
};

Stocking StockingOf(int kind) {
  switch (kind) {
    case Kind::Sparkle: return {30, TreasureRespawnDelay};
    case Kind::Chest: return {30, ChestRespawnDelay};
    case Kind::Creature: return {18, MonsterRespawnDelay};
    case Kind::Wreck: return {5, MonsterRespawnDelay};
    case Kind::Pirate: return {10, NpcRespawnDelay};
    case Kind::Boat: return {10, NpcRespawnDelay};
    case Kind::Calico: return {4, NpcRespawnDelay, 2, 3};
    case Kind::Sparrow: return {3, NpcRespawnDelay, 4, 4};
    case Kind::Rackham: return {3, NpcRespawnDelay};
    case Kind::IceChest: return {3, MonsterRespawnDelay, 4, 4};
    case Kind::CandyCane: return {5, TreasureRespawnDelay};
    case Kind::Cookie: return {5, TreasureRespawnDelay};
    case Kind::IceBox: return {5, ChestRespawnDelay};
    case Kind::Snowman: return {1, NpcRespawnDelay};
  }
  // Whatever has no case above is looked up by its number in NpcGemiDB and stocked only in the one
  // tier found there. A new kind of another sort therefore needs a case of its own.
  const int tier = NpcGemiDB::Tier(Kind::GemiNumber(kind));
  return {NpcGemiDB::PerMapDefault, NpcRespawnDelay, tier, tier};
}

int KindOf(const Treasure& treasure) {
  // By TreasureKind.
  constexpr int Kinds[] = {Kind::Sparkle,   Kind::Chest,  Kind::Chest,
                           Kind::CandyCane, Kind::Cookie, Kind::IceBox};
  // A chestType outside the table gives NoKind, which keeps the object out of both the census and
  // the respawns. Types 1 and 2 share a kind, so they fill one target together.
  return HasIndex(Kinds, treasure.chestType) ? Kinds[*treasure.chestType] : Population::NoKind;
}

int KindOf(const Targetable& target) {
  // Tested before the type, so that admirals and event targets neither take up a place in the
  // stock nor get replaced when they die.
  if (target.admiralSpawn || !target.eventId.empty()) return Population::NoKind;
  if (target.Is(ObjectType::Monster)) {
    // By Monster::Category.
    constexpr int Kinds[] = {Kind::Creature, Kind::Wreck, Population::NoKind, Kind::IceChest};
    return Kinds[target.kind];
  }
  if (!target.Is(ObjectType::NpcShip) || target.kind == KindBlackPearl) return Population::NoKind;
  // The sum relies on the population kinds from Pirate onwards running in the same order as the
  // ships' own kind numbers. The snowman lies outside that run and is mapped by hand.
  return target.kind == KindSnowman ? Kind::Snowman : Kind::Pirate + target.kind;
}

int MapOf(const NetObject& object) { return MapData::MapIndexAt(object.Position()); }

bool IsIdle(const NetObject* object) {
  const auto* target = dynamic_cast<const Targetable*>(object);
  // A treasure is not a Targetable, so the cast gives null and it counts as idle. A ship or
  // monster with 99 of 100 hit points does not.
  return !target || target->hp >= target->maxHp;
}

// Calls visit(object, kind) for everything that counts towards a target.
void ForEachMember(const Treasures& treasures, const Ships& ships, auto&& visit) {
  for (Treasure& treasure : treasures.Active()) {
    if (const int kind = KindOf(treasure); kind != Population::NoKind) visit(treasure, kind);
  }
  for (Targetable& target : ships.AllTargets()) {
    // The dead are passed over, so a kill opens a gap in the count even while the object is still
    // listed.
    if (const int kind = KindOf(target); kind != Population::NoKind && !target.IsDead()) visit(target, kind);
  }
}

}  // namespace

Population::Population(ServerContext& server, Treasures& treasures, TargetSpawner& spawner, bool populated)
    : server(server), treasures(treasures), spawner(spawner), populated(populated), popPending(CellCount) {}

int Population::Default(int map, int kind) {
  const Stocking stocking = StockingOf(kind);
  const int tier = MapData::Tier(map);
  return tier >= stocking.firstTier && tier <= stocking.lastTier ? stocking.perMap : 0;
}

// An admiral kind gets 0 whatever the settings say. Otherwise a setting of 0 or more wins, capped
// at MaxPerMap: 250 becomes 200, and 0 clears the kind even on a populated server. A negative
// setting means that none was made.
int Population::Target(int map, int kind) const {
  if (Kind::IsGemi(kind) && LootDB::IsAdmiralKind(server.data, Kind::NpcKindOf(kind))) return 0;
  const int wanted = server.config.GetPopulation(map, kind);
  if (wanted >= 0) return std::min(wanted, MaxPerMap);
  return populated ? Default(map, kind) : 0;
}

std::vector<NetObject*> Population::Collect(int map, int kind) const {
  std::vector<NetObject*> objects;
  ForEachMember(treasures, server.ships, [&](NetObject& object, int itsKind) {
    if (itsKind == kind && MapOf(object) == map) objects.push_back(&object);
  });
  return objects;
}

int Population::Alive(int map, int kind) const { return Count(Collect(map, kind)); }

std::vector<std::vector<NetObject*>> Population::Census() const {
  std::vector<std::vector<NetObject*>> cells(CellCount);
  ForEachMember(treasures, server.ships, [&](NetObject& object, int kind) {
    cells[PopIndex(MapOf(object), kind)].push_back(&object);
  });
  return cells;
}

Population::Info Population::BuildInfo() const {
  Info info;
  info.maps = MapData::MapCount;
  for (int map = 0; map < MapData::MapCount; ++map) {
    info.mapNames.push_back(MapData::Get(map).name);
    // Kinds run inside maps so that each target lands at its PopIndex. The alive list follows the
    // same order because Census lays out its cells by PopIndex.
    for (int kind = 0; kind < Kind::KindCount; ++kind) info.target.push_back(Target(map, kind));
  }
  for (const std::vector<NetObject*>& cell : Census()) info.alive.push_back(Count(cell));
  return info;
}

void Population::ReconcilePopulation() {
  std::vector<std::vector<NetObject*>> cells = Census();
  for (int map = 0; map < MapData::MapCount; ++map) {
    for (int kind = 0; kind < Kind::KindCount; ++kind) {
      const int cell = PopIndex(map, kind);
      const int missing = Target(map, kind) - Count(cells[cell]);
      if (missing < 0) RemoveSurplus(cells[cell], -missing);
      // Starts from the respawns already booked. With a target of 10, 6 alive and 3 pending, 4 are
      // missing and one is spawned now; the other three come when their time is up.
      for (int i = popPending[cell]; i < missing; ++i) SpawnPop(map, kind);
    }
  }
}

// What a player is fighting goes last.
void Population::RemoveSurplus(std::vector<NetObject*>& objects, int surplus) {
  // Idle objects move to the front, and the cut then keeps only those to be removed. With 8
  // objects, 3 of them damaged, and a surplus of 6, the five idle ones and one damaged one go. The
  // surplus must not exceed the list, or resize would add null pointers.
  std::ranges::stable_partition(objects, IsIdle);
  objects.resize(surplus);
  for (NetObject* object : objects) {
    if (auto* treasure = dynamic_cast<Treasure*>(object)) {
      treasures.Remove(*treasure);
    } else {
      server.net.Destroy(*object);
    }
  }
}

void Population::SpawnPop(int map, int kind) {
  using namespace TreasureKind;
  switch (kind) {
    case Kind::Sparkle: treasures.SpawnTreasure(map); break;
    // The upper bound of Range is exclusive, hence the + 1 that lets the second chest type be
    // drawn.
    case Kind::Chest: treasures.SpawnChest(map, server.random.Range(ChestType, SecondChestType + 1)); break;
    case Kind::IceBox: treasures.SpawnChest(map, IceBoxType); break;
    case Kind::CandyCane: treasures.SpawnPickup(map, CandyType); break;
    case Kind::Cookie: treasures.SpawnPickup(map, CookieType); break;
    case Kind::Creature: spawner.SpawnCreature(map); break;
    case Kind::Wreck: spawner.SpawnMonster(map, MonsterDB::Wreck); break;
    case Kind::IceChest: spawner.SpawnMonster(map, MonsterDB::IceChest); break;
    default: spawner.SpawnNpc(map, Kind::NpcKindOf(kind));
  }
}

// Map and kind are read now and kept as numbers, because the target itself may be gone when the
// respawn is due. The replacement belongs to the map where it died.
void Population::Replace(const Targetable& target) { RespawnPopLater(MapOf(target), KindOf(target)); }

void Population::Replace(const Treasure& treasure) { RespawnPopLater(MapOf(treasure), KindOf(treasure)); }

void Population::RespawnPopLater(int map, int kind) {
  if (kind == NoKind) return;
  ++popPending[PopIndex(map, kind)];
  server.scheduler.After(StockingOf(kind).respawnDelay, [this, map, kind] {
    // The booking ends whether or not anything spawns; otherwise later reconciling would go on
    // waiting for it. The cell is then counted afresh, so a target lowered in the meantime is
    // respected.
    --popPending[PopIndex(map, kind)];
    if (Alive(map, kind) < Target(map, kind)) SpawnPop(map, kind);
  });
}

}  // namespace saltmere

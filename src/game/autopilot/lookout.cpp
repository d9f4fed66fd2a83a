/*
 * Scores targets and treasures on the ship's map against the player's settings and hands the best
 * one to the Helmsman. A target gets two scores, one as part of an event and one by its kind, and
 * counts with the higher; Best then keeps the top score and, between equals, the nearer. Nothing
 * here changes the run except ApCountKill, whose counts in apKills turn a listed name unwanted
 * once its limit is reached. The Lookout reads the clock once, so backoff times are compared with
 * the same moment throughout a thought.
 */
#include "game/autopilot/lookout.h"

#include <algorithm>

#include "game/data/ap_events.h"
#include "game/data/game_data.h"
#include "game/data/npc_kinds.h"
#include "game/population/monster.h"
#include "game/population/treasure.h"
#include "game/population/treasures.h"
#include "game/ship/ships.h"
#include "platform/core/clock.h"

namespace saltmere {
namespace {

// The place in a list adds at least 1 and at most the list's length, so a list of fewer than 100
// names cannot lift a target over the next priority.
constexpr int PrioStep = 100;
constexpr float AnyDistance = std::numeric_limits<float>::max();
// Keeps event kills apart from the kills by displayed name, which are counted in the same map.
constexpr std::string_view EventKillPrefix = "ev|";

// A list of names, with its kill limits.
struct Wishlist {
  // These only refer to the settings' lists, so a Wishlist must not outlive them.
  const std::vector<std::string>& names;
  const std::vector<int>& limits;

  int PlaceOf(const std::string& name) const {
    return static_cast<int>(std::ranges::find(names, name) - names.begin());
  }
  int LimitOf(const std::string& name) const {
    // `limits` may be shorter than `names`; a name without an entry gets 0, which means no limit.
    return HasIndex(limits, PlaceOf(name)) ? limits[PlaceOf(name)] : 0;
  }
};

Wishlist EventList(const AutopilotSettings& ap, bool ships) {
  return ships ? Wishlist{ap.evNpcList, ap.evNpcCounts} : Wishlist{ap.evMonList, ap.evMonCounts};
}

// An empty list wants everything alike.
int ApListPrio(const AutopilotRun& run, Wishlist list, const std::string& name, int prio,
               std::string_view killPrefix = "") {
  if (list.names.empty()) return prio * PrioStep;
  const int place = list.PlaceOf(name);
  if (!HasIndex(list.names, place)) return Lookout::Unwanted;

  const int limit = list.LimitOf(name);
  const auto kills = limit > 0 ? run.apKills.find(std::string(killPrefix) + name) : run.apKills.end();
  if (kills != run.apKills.end() && kills->second >= limit) return Lookout::Unwanted;
  // At priority 3 the second of five names scores 300 + 5 - 1 = 304, and the first 305.
  return prio * PrioStep + Count(list.names) - place;
}

int PassOf(const Treasure& treasure) { return treasure.IsSparkle() ? 0 : treasure.IsNormalChest() ? 1 : 2; }

const Monster* AsMonster(const Targetable& target) {
  return target.Is(ObjectType::Monster) ? static_cast<const Monster*>(&target) : nullptr;
}

// The entry for the target's own event goes before the one for its kind.
const LootDB::ApEvent* ApEventFor(const Targetable& target) {
  const Monster* monster = AsMonster(target);
  if (!monster && !target.Is(ObjectType::NpcShip)) return nullptr;

  const LootDB::ApEvent* byKind = nullptr;
  for (const LootDB::ApEvent& entry : target.data.Current().apEvents) {
    if (entry.type == LootDB::ApEvEvent && !target.eventId.empty() && entry.ev == target.eventId)
      return &entry;
    const bool sameKind = monster ? entry.type == LootDB::ApEvMonster && entry.id == monster->species
                                  : entry.type == LootDB::ApEvNpc && entry.id == target.kind;
    // The first entry by kind is only noted, as a later one may still match the event and win.
    if (sameKind && !byKind) byKind = &entry;
  }
  return byKind;
}

bool IsShipEvent(const GameData& data, const LootDB::ApEvent& entry) {
  return LootDB::ApCategory(data, entry) == LootDB::ApCatNpc;
}

int ApLimitOf(const AutopilotSettings& ap, const std::string& name) {
  const bool isMonster = std::ranges::count(ap.monsterList, name) > 0;
  return (isMonster ? Wishlist{ap.monsterList, ap.monsterCounts} : Wishlist{ap.npcList, ap.npcCounts})
      .LimitOf(name);
}

}  // namespace

struct Lookout::Best {
  // On a full tie the earlier stays.
  void Offer(Choice candidate, int candidateScore, float candidateDistance) {
    // After a 300 at distance 10, a 304 at 80 takes over; another 304 replaces it only from nearer
    // than 80.
    if (candidateScore == Unwanted || candidateScore < score) return;
    if (candidateScore == score && candidateDistance >= distance) return;
    *this = {candidate, candidateScore, candidateDistance};
  }

  Choice choice;
  int score = Unwanted;
  float distance = AnyDistance;
};

Lookout::Lookout(const ServerContext& server, const Treasures& treasures, ShipCombat& ship)
    : server(server),
      treasures(treasures),
      ship(ship),
      run(ship.State<AutopilotRun>()),
      ap(run.ap),
      now(server.clock.Time()) {}

int Lookout::ApPrioNormal(const Targetable& target) const {
  if (const Monster* monster = AsMonster(target)) {
    if (monster->IsDragon() || !ap.monsterOn || !HasAmmoFor({.cannons = false})) return Unwanted;
    // Loot boxes have a switch and a priority of their own and skip the list and its kill limits.
    if (monster->IsLootBox()) return ap.octopusOn ? ap.octopusPrio * PrioStep : Unwanted;
    if (!ap.serpentOn) return Unwanted;
    return ApListPrio(run, {ap.monsterList, ap.monsterCounts}, target.displayName, ap.serpentPrio);
  }
  if (!target.Is(ObjectType::NpcShip) || !ap.npcOn || !ap.pirateOn || !HasAmmoFor({.cannons = true}))
    return Unwanted;

  static const std::vector<std::string> Usual = ApNpcDefault();
  // Unlike the monster list, an empty NPC list does not admit every name, only those of
  // ApNpcDefault.
  if (ap.npcList.empty() && std::ranges::find(Usual, *target.displayName) == Usual.end()) return Unwanted;
  return ApListPrio(run, {ap.npcList, ap.npcCounts}, target.displayName, ap.piratePrio);
}

int Lookout::ApEventPrio(const Targetable& target) const {
  const LootDB::ApEvent* entry = ap.eventOn ? ApEventFor(target) : nullptr;
  if (!entry) return Unwanted;
  const bool ships = IsShipEvent(server.data, *entry);
  if (!(ships ? ap.evNpcOn : ap.evMonOn) || !HasAmmoFor({.event = true, .cannons = ships})) return Unwanted;
  return ApListPrio(run, EventList(ap, ships), LootDB::ApEventKey(*entry),
                    ships ? ap.evNpcPrio : ap.evMonPrio, EventKillPrefix);
}

bool Lookout::ApUsesEventAmmo(const Targetable& target) const {
  const int asEvent = ApEventPrio(target);
  // On equal scores the event's ammunition is used. The first test is needed because two unwanted
  // scores, -1 and -1, would also pass the second.
  return asEvent != Unwanted && asEvent >= ApPrioNormal(target);
}

bool Lookout::ApEventPickupOk(const Treasure& treasure) const {
  const bool canOpen = now >= run.apNoIceKeyUntil && (ship.Stock(StockIceKey) > 0 || ap.evKeyAutoBuy);
  // canOpen matters for ice boxes alone; other pickups need no key but must not be in flight.
  const bool allowed = treasure.IsIceBox() ? ap.evChestOn && canOpen : ap.evPickOn && !treasure.InFlight();
  return ap.eventOn && allowed && std::ranges::any_of(server.data.Current().apEvents, [&](const auto& entry) {
           return entry.type == LootDB::ApEvPickup && entry.id == treasure.chestType &&
                  std::ranges::count(ap.eventOff, LootDB::ApEventKey(entry)) == 0;
         });
}

int Lookout::TreasurePrio(const Treasure& treasure) const {
  if (treasure.IsSparkle()) return ap.treasureOn ? ap.treasurePrio * PrioStep : Unwanted;
  if (treasure.IsNormalChest()) {
    const bool canOpen = now >= run.apNoKeyUntil && (ship.Stock(StockKey) > 0 || ap.keyAutoBuy);
    return ap.chestOn && canOpen ? ap.chestPrio * PrioStep : Unwanted;
  }
  if (!ApEventPickupOk(treasure)) return Unwanted;
  return (treasure.IsIceBox() ? ap.evChestPrio : ap.evPickPrio) * PrioStep;
}

void Lookout::ScanTargets(Best& best, float cannonReach, float harpoonReach) const {
  const MapInfo& map = MapData::Get(ship.Map());
  for (Targetable& target : server.ships.AllTargets()) {
    if (!map.Contains(target.Position()) || target.IsDead()) continue;
    const float distance = ship.FlatDist(target);
    if (distance > (target.AcceptsAmmo(HollowCannon) ? cannonReach : harpoonReach)) continue;
    best.Offer({.target = &target}, ApPrio(target), distance);
  }
}

Lookout::Choice Lookout::ChooseNext() const {
  Best best;
  // Targets are offered first, so on a full tie with a treasure the target stays.
  ScanTargets(best, AnyDistance, AnyDistance);
  const MapInfo& map = MapData::Get(ship.Map());
  // On a full tie a sparkle goes before a chest, and a chest before an event's pickup.
  for (const int pass : {0, 1, 2}) {
    for (Treasure& treasure : treasures.Active()) {
      if (PassOf(treasure) != pass || !map.Contains(treasure.Position())) continue;
      best.Offer({.treasure = &treasure}, TreasurePrio(treasure), ship.FlatDist(treasure));
    }
  }
  return best.choice;
}

Targetable* Lookout::FindTargetInRange() const {
  Best best;
  ScanTargets(best, ship.CannonRangeEff() * ApKeepRange, ship.HarpoonRangeEff() * ApKeepRange);
  return best.choice.target;
}

Treasure* Lookout::FindSideTreasure(Vec3 anchor, float radius) const {
  constexpr float MaxDetour = 1.6f;
  // With a range of 50 the Helmsman's radius is 38 around its target, and the treasure may lie at
  // most 80 from the ship.
  const float reach = ship.CurrentRange() * MaxDetour;
  const MapInfo& map = MapData::Get(ship.Map());
  // Every candidate is offered with the score 0, so distance alone decides and priority does not.
  // The one being headed for, 30 away, counts as 15, so another at 20 does not draw the ship off.
  Best best;
  for (Treasure& treasure : treasures.Active()) {
    if (SqrDistanceXZ(treasure.Position(), anchor) > radius * radius || !map.Contains(treasure.Position()))
      continue;
    const float distance = ship.FlatDist(treasure);
    if (distance > reach || TreasurePrio(treasure) == Unwanted) continue;
    // The one that it is heading for counts as nearer, so that the ship does not waver.
    best.Offer({.treasure = &treasure}, 0, run.apSideTreasure.Is(treasure) ? distance / 2 : distance);
  }
  return best.choice.treasure;
}

void ApCountKill(ShipCombat& ship, const Targetable& target) {
  if (!ship.autopilotOn) return;
  AutopilotRun& run = ship.State<AutopilotRun>();
  if (const LootDB::ApEvent* entry = ApEventFor(target)) {
    const std::string key = LootDB::ApEventKey(*entry);
    const int kills = ++run.apKills[std::string(EventKillPrefix) + key];
    // Tested for equality so that the message comes once, at the kill that reaches the limit. A
    // limit of 0 never matches, since the count is at least 1 here.
    if (kills == EventList(run.ap, IsShipEvent(ship.data, *entry)).LimitOf(key)) {
      ship.TargetToast(fmt::format("Yardımcı Kaptan (Etkinlik): {} {} tamamlandı.", kills,
                                   LootDB::ApNameOfKey(ship.data, key)));
    }
  }
  // The same kill also counts under the displayed name, whether or not an event entry was found
  // for it.
  if (const int kills = ++run.apKills[target.displayName]; kills == ApLimitOf(run.ap, target.displayName)) {
    const std::string name = target.ShownName();
    ship.TargetToast(
        fmt::format("Yardımcı Kaptan: {} {} tamamlandı, artık {} vurulmayacak.", kills, name, name));
  }
}

}  // namespace saltmere

/*
 * Builds a default set of settings and turns any given record into one that keeps the rules for
 * ranges and names. Sanitize works on its own copy: FixEvent first fills the event fields that an
 * older record lacks, then the numbers are brought into range, and last each name list is rebuilt
 * together with its kill limits. The allowed event targets come from the economy data, so the same
 * record can come out differently once that data changes.
 */
#include "game/autopilot/settings.h"

#include <algorithm>

#include "game/data/ap_events.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/stock.h"

namespace saltmere {
namespace {

using Settings = AutopilotSettings;

constexpr int DefaultPacks = 10;
constexpr int DefaultChestPrio = 2;
constexpr int DefaultEventFightPrio = 4;
constexpr int DefaultEventPickupPrio = 3;

// For a field that older records lack, and so read as 0.
void DefaultOrCap(int& value, int byDefault, int most) {
  // With a default of 2 and a cap of 5, 0 becomes 2, 9 becomes 5 and 3 stays. A plain clamp would
  // turn the 0 of a lacking field into the lowest value instead.
  value = value <= 0 ? byDefault : std::min(value, most);
}

// A bad first choice is replaced, so there is always one to try; a bad second choice becomes -1,
// which PickAmmo skips.
void SanitizeAmmo(int& cannon1, int& cannon2, int& harpoon1, int& harpoon2) {
  if (!IsCannon(cannon1)) cannon1 = HollowCannon;
  if (!IsCannon(cannon2)) cannon2 = -1;
  if (!IsHarpoon(harpoon1)) harpoon1 = Harpoon1;
  if (!IsHarpoon(harpoon2)) harpoon2 = -1;
}

void SanitizeList(std::vector<std::string>& list, std::vector<int>& counts,
                  const std::vector<std::string>& valid) {
  // A saved list may still hold names that the economy has dropped since, before those that it has: the
  // whole list is walked. The wire has cut it to what a list of these names can be.
  std::vector<std::string> names;
  std::vector<int> limits;
  for (int i = 0; i < Count(list) && Count(names) < Settings::ApMaxList; ++i) {
    if (std::ranges::count(valid, list[i]) == 0 || std::ranges::count(names, list[i]) > 0) continue;
    names.push_back(list[i]);
    // The index is that of the old list, which keeps each limit with its name: names A, X, B with
    // counts 5, 7, 9 and X unknown give A, B with 5, 9. A missing or negative count becomes 0, no
    // limit.
    limits.push_back(HasIndex(counts, i) ? Clamp(counts[i], 0, Settings::MaxKillLimit) : 0);
  }
  list = std::move(names);
  counts = std::move(limits);
}

}  // namespace

// Leaves ev2Set false, so FixEvent still has to fill evNpcOn and the fields that go with it.
AutopilotSettings AutopilotSettings::Default() {
  return {.npcOn = true,
          .monsterOn = true,
          .treasureOn = true,
          .pirateOn = true,
          .boatOn = true,
          .serpentOn = true,
          .octopusOn = true,
          .piratePrio = 3,
          .boatPrio = 3,
          .serpentPrio = 2,
          .octopusPrio = 2,
          .treasurePrio = 1,
          .cannon1 = HollowCannon,
          .cannon2 = EliteCannon,
          .harpoon1 = Harpoon3,
          .harpoon2 = Harpoon2,
          .cannonBuyPacks = DefaultPacks,
          .harpoonBuyPacks = DefaultPacks,
          .repairPercent = 30,
          .chestPrio = DefaultChestPrio,
          .keyBuyPacks = DefaultPacks,
          .eventOn = true,
          .eventPrio = DefaultEventFightPrio,
          .eventSet = true};
}

void AutopilotSettings::FixEvent() {
  // Each flag is set along with its values, so a second call leaves the player's own choices
  // alone. The priorities are only zeroed here, and the lines at the end turn 0 into the default.
  if (!eventSet) {
    eventSet = eventOn = true;
    eventPrio = 0;
  }
  if (!ev2Set) {
    ev2Set = evNpcOn = evMonOn = evPickOn = evChestOn = true;
    evCannon1 = HollowCannon;
    evCannon2 = EliteCannon;
    evHarpoon1 = Harpoon3;
    evHarpoon2 = Harpoon2;
    evCannonBuyPacks = evHarpoonBuyPacks = evKeyBuyPacks = DefaultPacks;
    evNpcPrio = evMonPrio = evPickPrio = evChestPrio = 0;
  }
  for (int* prio : {&eventPrio, &evNpcPrio, &evMonPrio}) DefaultOrCap(*prio, DefaultEventFightPrio, MaxPrio);
  for (int* prio : {&evPickPrio, &evChestPrio}) DefaultOrCap(*prio, DefaultEventPickupPrio, MaxPrio);
}

std::vector<std::string> ApCreatureNames() {
  std::vector<std::string> names;
  for (int species = 0; species < MonsterDB::CreatureCount; ++species) {
    const std::string_view name = MonsterDB::Get(species).name;
    // Species that share a name give one entry, at the place of the first.
    if (std::ranges::count(names, name) == 0) names.emplace_back(name);
  }
  return names;
}

AutopilotSettings Sanitize(AutopilotSettings s, const GameData& data) {
  // Comes before the checks, since on an older record it overwrites the event ammunition and packs
  // that they look at.
  s.FixEvent();
  for (int* prio : {&s.piratePrio, &s.boatPrio, &s.serpentPrio, &s.octopusPrio, &s.treasurePrio}) {
    *prio = Clamp(*prio, 1, Settings::MaxPrio);
  }
  DefaultOrCap(s.chestPrio, DefaultChestPrio, Settings::MaxPrio);
  SanitizeAmmo(s.cannon1, s.cannon2, s.harpoon1, s.harpoon2);
  SanitizeAmmo(s.evCannon1, s.evCannon2, s.evHarpoon1, s.evHarpoon2);
  for (int* packs : {&s.cannonBuyPacks, &s.harpoonBuyPacks}) *packs = Clamp(*packs, 1, Settings::MaxPacks);
  for (int* packs : {&s.keyBuyPacks, &s.evCannonBuyPacks, &s.evHarpoonBuyPacks, &s.evKeyBuyPacks}) {
    DefaultOrCap(*packs, DefaultPacks, Settings::MaxPacks);
  }
  s.repairPercent = Clamp(s.repairPercent, 0, Settings::MaxRepairPercent);
  s.runMinutes = Clamp(s.runMinutes, 0, Settings::MaxRunMinutes);
  s.endAction = s.endAction > 0 ? Settings::EndQuit : 0;

  // Taking the smaller size means that this can only cut the list, never pad it with empty keys.
  s.eventOff.resize(std::min<size_t>(s.eventOff.size(), Settings::MaxEventOff));
  // An event key stays only while the economy offers its target in this same category.
  SanitizeList(s.evNpcList, s.evNpcCounts, LootDB::ApKeysOf(data, LootDB::ApCatNpc));
  SanitizeList(s.evMonList, s.evMonCounts, LootDB::ApKeysOf(data, LootDB::ApCatMonster));
  SanitizeList(s.npcList, s.npcCounts, ApNpcNames());
  SanitizeList(s.monsterList, s.monsterCounts, ApCreatureNames());
  return s;
}

}  // namespace saltmere

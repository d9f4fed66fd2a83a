/*
 * Gives the economy's autopilot targets their keys, rows and display names, and cleans a list of
 * such targets. A target is stored in a player's settings only as its key, so ApEventByKey finds
 * it again by building the key of each current target and comparing. ApKeysOf gathers the keys of
 * one category, which is what Sanitize checks a player's event lists against.
 */
#include "game/data/ap_events.h"

#include <algorithm>

#include "game/data/economy_rules.h"
#include "game/data/first_with.h"
#include "game/data/game_data.h"
#include "game/data/loot_keys.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "platform/core/format.h"
#include "platform/core/numbers.h"

namespace saltmere::LootDB {
namespace {

bool TargetExists(const ApEvent& target, std::span<const EventNpc> events) {
  switch (target.type) {
    case ApEvNpc: return IsNpcKind(target.id);
    case ApEvMonster: return MonsterDB::IsValid(target.id);
    case ApEvPickup: return std::count(ApPickupTypes.begin(), ApPickupTypes.end(), target.id) > 0;
    // Events are looked up in the list passed in, not in GameData. An empty event id never counts
    // as a target.
    case ApEvEvent: return !target.ev.empty() && FirstWith(events, &EventNpc::id, target.ev);
    default: return false;
  }
}

}  // namespace

std::string ApEventKey(const ApEvent& target) {
  // Players' settings hold these texts, so a change of format would orphan the saved choices.
  return target.type == ApEvEvent ? LootKey::Event(target.ev) : fmt::format("{}:{}", target.type, target.id);
}

const ApEvent* ApEventByKey(const GameData& data, std::string_view key) {
  for (const ApEvent& target : data.Current().apEvents) {
    // The pointer leads into the current document's own list and lasts no longer than that list.
    if (ApEventKey(target) == key) return &target;
  }
  return nullptr;
}

std::vector<std::string> ApKeysOf(const GameData& data, int category) {
  std::vector<std::string> keys;
  for (const ApEvent& target : data.Current().apEvents) {
    if (ApCategory(data, target) == category) keys.push_back(ApEventKey(target));
  }
  return keys;
}

int ApCategory(const GameData& data, const ApEvent& target) {
  switch (target.type) {
    case ApEvNpc: return ApCatNpc;
    case ApEvMonster: return ApCatMonster;
    case ApEvPickup: return target.id == TreasureKind::IceBoxType ? ApCatChest : ApCatPickup;
    default: {
      const EventNpc* event = FindEvent(data, target.ev);
      // An event that is not found counts as an NPC, so every target has a row.
      return event && event->IsMonster() ? ApCatMonster : ApCatNpc;
    }
  }
}

std::string ApEventName(const GameData& data, const ApEvent& target) {
  switch (target.type) {
    case ApEvNpc: return data.NpcName(target.id);
    case ApEvMonster: return MonsterDB::IsValid(target.id) ? data.MonsterName(target.id) : "?";
    case ApEvPickup: return TreasureKind::PickupName(target.id);
    default: return EventName(data, FindEvent(data, target.ev));
  }
}

std::string ApNameOfKey(const GameData& data, std::string_view key) {
  const ApEvent* target = ApEventByKey(data, key);
  return target ? ApEventName(data, *target) : "?";
}

const char* ApEventKind(const ApEvent& target) {
  switch (target.type) {
    case ApEvNpc: return "NPC";
    case ApEvMonster: return "Canavar";
    case ApEvPickup: return "Toplanabilir";
    default: return "Etkinlik";
  }
}

std::vector<ApEvent> SanitizeApEvents(std::span<const ApEvent> targets, std::span<const EventNpc> events,
                                      int* read) {
  std::vector<ApEvent> kept;
  int looked = 0;
  for (const ApEvent& target : targets) {
    // Checked before counting: if 5 of the first 65 entries are refused and the others are kept,
    // the list is full at 60 and `read` is 65, however many follow.
    if (Count(kept) == MaxApEvents) break;
    ++looked;
    if (!TargetExists(target, events)) continue;
    // Only the field that the type uses is copied. Two entries for one event with different ids
    // thus become equal, and the second is dropped as a repeat.
    const ApEvent clean =
        target.type == ApEvEvent ? ApEvent{ApEvEvent, 0, target.ev} : ApEvent{target.type, target.id};
    if (std::find(kept.begin(), kept.end(), clean) == kept.end()) kept.push_back(clean);
  }
  if (read) *read = looked;
  return kept;
}

}  // namespace saltmere::LootDB

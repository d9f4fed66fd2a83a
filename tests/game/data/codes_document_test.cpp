// docs/protocol.md gives the codes of the economy document's autopilot targets, the keys of its fonts and the
// kinds of a map's population, for whoever writes a client without our source. The tables are made here from
// the code's own lists, so that they cannot drift: when one has, the test prints the one to paste. The
// targets it describes are then put to the server's own check of a document.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string_view>

#include "game/data/ap_events.h"
#include "game/data/font_parts.h"
#include "game/data/game_data.h"
#include "game/data/loot_keys.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/population_kinds.h"
#include "support/protocol_document.h"

namespace saltmere {
namespace {

constexpr std::string_view Maker = "tests/game/data/codes_document_test.cpp";

// The settings' field that a row of the autopilot's window fills.
const std::map<int, std::string_view> ListOfRow{{LootDB::ApCatNpc, "`evNpcList`"},
                                                {LootDB::ApCatMonster, "`evMonList`"},
                                                {LootDB::ApCatPickup, "`eventOff`"},
                                                {LootDB::ApCatChest, "`eventOff`"}};

std::string Row(int category) {
  return fmt::format("{} {} ({})", category, LootDB::ApCatNames[category], ListOfRow.at(category));
}

std::string NpcKinds() {
  std::vector<std::string> kinds;
  for (int kind = 0; kind < NpcKindCount; ++kind)
    kinds.push_back(fmt::format("{} {}", kind, NpcKindName(kind)));
  return fmt::format("{}", fmt::join(kinds, ", "));
}

// What a target of each type names, an example of it, and what its `id` and the row it goes in are.
struct TargetType {
  int type;
  std::string_view what;
  LootDB::ApEvent example;
  std::function<std::string()> id;
  std::function<std::string(const GameData&)> row;
};

const std::vector<TargetType>& TargetTypes() {
  static const std::vector<TargetType> types{
      {LootDB::ApEvNpc,
       "an NPC kind",
       {LootDB::ApEvNpc, KindRackham},
       [] { return fmt::format("0 to {}: {}", NpcKindCount - 1, NpcKinds()); },
       [](const GameData& data) {
         return Row(LootDB::ApCategory(data, {LootDB::ApEvNpc, KindRackham}));
       }},
      {LootDB::ApEvMonster,
       "a monster",
       {LootDB::ApEvMonster, 2},
       [] { return fmt::format("its `species`, 0 to {}", MonsterDB::Count - 1); },
       [](const GameData& data) {
         return Row(LootDB::ApCategory(data, {LootDB::ApEvMonster, 2}));
       }},
      {LootDB::ApEvPickup,
       "a treasure to pick up",
       {LootDB::ApEvPickup, TreasureKind::CandyType},
       [] {
         std::vector<std::string> kinds;
         for (const int kind : LootDB::ApPickupTypes)
           kinds.push_back(fmt::format("{} {}", kind, TreasureKind::PickupName(kind)));
         return fmt::format("its `chestType`: {}", fmt::join(kinds, ", "));
       },
       [](const GameData& data) {
         std::map<int, std::vector<int>> byRow;
         for (const int kind : LootDB::ApPickupTypes)
           byRow[LootDB::ApCategory(data, {LootDB::ApEvPickup, kind})].push_back(kind);
         std::vector<std::string> rows;
         for (const auto& [category, kinds] : byRow)
           rows.push_back(fmt::format("{} for {}", Row(category), fmt::join(kinds, ", ")));
         return fmt::format("{}", fmt::join(rows, "; "));
       }},
      {LootDB::ApEvEvent,
       "an event of `eventNpcs`, named by `ev`, its `id`",
       {LootDB::ApEvEvent, 0, "kraken"},
       [] { return std::string("not read, and written 0"); },
       [](const GameData&) {
         return fmt::format("{} for an event of a ship (`target` 0), {} for one of a monster",
                            Row(LootDB::ApCatNpc), Row(LootDB::ApCatMonster));
       }},
  };
  return types;
}

std::string KeyText(const LootDB::ApEvent& example) {
  const std::string key = LootDB::ApEventKey(example);
  if (example.type == LootDB::ApEvEvent)
    return fmt::format("`{}` and the `ev` (`{}`)", LootKey::Event(""), key);
  return fmt::format("the `type`, `:` and the `id` (`{}`)", key);
}

std::string ApTargets() {
  const GameData data;
  std::string table =
      "| `type` | names | `id` | key in the settings | row of the window (the field that holds its keys) |\n"
      "| --- | --- | --- | --- | --- |\n";
  for (const TargetType& type : TargetTypes()) {
    table += fmt::format("| {} | {} | {} | {} | {} |\n", type.type, type.what, type.id(),
                         KeyText(type.example), type.row(data));
  }
  return table;
}

std::string FontKeys() {
  std::string table = "| window | shown as | its parts |\n| --- | --- | --- |\n";
  for (const UiFonts::WinDef& window : UiFonts::Wins()) {
    std::vector<std::string> parts;
    for (const UiFonts::PartDef& part : window.parts) parts.push_back(fmt::format("`{}`", part.key));
    table += fmt::format("| `{}` | {} | {} |\n", window.key, window.name, fmt::join(parts, ", "));
  }
  return table;
}

// Of a PopulationInfo, by their numbers, with the NPC kind of those that are ships.
std::string PopulationKinds() {
  const GameData data;
  std::string table = "| kind | name | NPC kind |\n| --- | --- | --- |\n";
  for (int kind = 0; kind < PopulationKind::KindCount; ++kind) {
    const int npcKind = PopulationKind::NpcKindOf(kind);
    table += fmt::format("| {} | {} | {} |\n", kind, PopulationKind::Name(data, kind),
                         npcKind >= 0 ? std::to_string(npcKind) : "");
  }
  return table;
}

struct Codes {
  std::string_view name;
  std::function<std::string()> table;
};

TEST(CodesDocument, ListsTheAutopilotTargetsTheFontKeysAndThePopulationKindsAsTheyAre) {
  const Codes codes[] = {
      {"autopilot targets", ApTargets}, {"font keys", FontKeys}, {"population kinds", PopulationKinds}};
  for (const Codes& each : codes) ExpectProtocolSection(each.name, Maker, each.table());
}

// The types of the table are those that a save keeps, and no other.
TEST(CodesDocument, ASaveKeepsATargetOfEachTypeDescribedAndNoOther) {
  LootDB::EventNpc event;
  event.id = "kraken";
  std::vector<LootDB::ApEvent> described;
  for (const TargetType& type : TargetTypes()) described.push_back(type.example);
  EXPECT_EQ(LootDB::SanitizeApEvents(described, std::span(&event, 1)), described);

  const int beyond = static_cast<int>(TargetTypes().size());
  for (const LootDB::ApEvent& stranger :
       {LootDB::ApEvent{-1, 0}, LootDB::ApEvent{beyond, 0}, LootDB::ApEvent{LootDB::ApEvEvent, 0, "nobody"},
        LootDB::ApEvent{LootDB::ApEvNpc, NpcKindCount},
        LootDB::ApEvent{LootDB::ApEvMonster, MonsterDB::Count}}) {
    EXPECT_TRUE(LootDB::SanitizeApEvents(std::span(&stranger, 1), std::span(&event, 1)).empty())
        << stranger.type << " " << stranger.id << " " << stranger.ev;
  }

  // As the table says: the ends of its ranges are kept, and an event's `id` is not read and written 0.
  const struct {
    LootDB::ApEvent sent;
    LootDB::ApEvent kept;
  } mended[] = {{{LootDB::ApEvNpc, NpcKindCount - 1}, {LootDB::ApEvNpc, NpcKindCount - 1}},
                {{LootDB::ApEvMonster, MonsterDB::Count - 1}, {LootDB::ApEvMonster, MonsterDB::Count - 1}},
                {{LootDB::ApEvEvent, 7, "kraken"}, {LootDB::ApEvEvent, 0, "kraken"}}};
  for (const auto& [sent, kept] : mended) {
    EXPECT_EQ(LootDB::SanitizeApEvents(std::span(&sent, 1), std::span(&event, 1)), std::vector{kept})
        << sent.type << " " << sent.id << " " << sent.ev;
  }
}

}  // namespace
}  // namespace saltmere

// docs/protocol.md gives the fields of the autopilot's start command for whoever writes a client without our
// source. The table is made here from the record's own fields, with the default, the range and the meaning of
// each, so that it cannot drift: when it has, the test prints the one to paste. The ranges and defaults it
// states are then put to the server's own mending of a record.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <variant>

#include "game/autopilot/settings.h"
#include "game/data/ap_events.h"
#include "game/data/game_data.h"
#include "game/data/npc_kinds.h"
#include "game/data/stock.h"
#include "platform/core/text.h"
#include "support/protocol_document.h"

namespace saltmere {
namespace {

using Settings = AutopilotSettings;

// The two markers enclose the table in the document and are searched for as they stand, so a
// change here has to be made in docs/protocol.md too.
constexpr std::string_view TableStart =
    "<!-- autopilot settings: made by tests/game/autopilot/settings_document_test.cpp -->\n";
constexpr std::string_view TableEnd = "<!-- end of autopilot settings -->";

// The wire's names for the types, as the document's table of types gives them.
template <class T>
std::string WireType() {
  // Strings are tested before the last branch because std::string has a value_type of its own and
  // would otherwise be taken for a list. A list names its element type and adds brackets, so a
  // vector of strings gives "string[]".
  if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (std::is_same_v<T, int>) {
    return "int";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else {
    return WireType<typename T::value_type>() + "[]";
  }
}

// What the server keeps of a field, and what it makes of a value outside that.
struct Any {};
// Both ends belong to the range, and a value beyond one is moved to it: with 1 to 5, a 0 becomes 1
// and a 9 becomes 5.
struct Between {
  int least, most;
};
// For a field that a record from before it lacks, and so reads as 0.
struct Positive {
  int byDefault, most;
};
// A stock slot from CannonAmmo. The flag says whether the field may be empty: if so, whatever is
// no ball becomes -1, otherwise it becomes HollowCannon, so that there is a first ball to fire.
struct Ball {
  bool orNone;
};
// The same rule for slots from HarpoonAmmo, with Harpoon1 as the replacement where an empty field
// is not allowed.
struct Harpoon {
  bool orNone;
};
struct EndAction {};
// A list of names, which the server takes from `valid`.
struct Names {
  // The names are asked of a function and not stored, because those of the events depend on the
  // game data. The pointer also serves to tell the lists apart when the text is made, so each kind
  // of list needs a function of its own.
  std::vector<std::string> (*valid)(const GameData&);
  std::string_view which;
};
struct Limits {};
struct Unwanted {};
// Whether a section is in the record; `example` is one of its flags, which its absence sets, and
// `defaulted` the fields that then take their defaults.
struct SectionSet {
  std::string_view section;
  std::string_view example;
  std::vector<std::string_view> defaulted;
};
using Range =
    std::variant<Any, Between, Positive, Ball, Harpoon, EndAction, Names, Limits, Unwanted, SectionSet>;

// What the table says of one field. The range is used twice, for the text and for choosing the
// checks of the server's mending, so a wrong range fails a test as well as misleading a reader.
struct Note {
  Range range;
  std::string_view meaning;
};

std::vector<std::string> NpcNames(const GameData&) { return ApNpcNames(); }
std::vector<std::string> CreatureNames(const GameData&) { return ApCreatureNames(); }
// The keys come from the events in the given data's economy and may be none at all, which the test
// of the lists has to allow for.
std::vector<std::string> EventShips(const GameData& data) { return LootDB::ApKeysOf(data, LootDB::ApCatNpc); }
std::vector<std::string> EventMonsters(const GameData& data) {
  return LootDB::ApKeysOf(data, LootDB::ApCatMonster);
}

const Between Prio{1, Settings::MaxPrio};
// A number of packs that is missing or not positive becomes 10, and not 1 as the nearer end would
// be.
const Positive Packs{10, Settings::MaxPacks};

// The map is ordered by name and not by the record's order. The numbering of the table therefore
// comes from the fields themselves, and this map is only looked up. A new field of the record
// needs an entry here, or the first test below fails.
const std::map<std::string_view, Note>& Notes() {
  static const std::map<std::string_view, Note> notes{
      {"npcOn", {Any{}, "hunt NPC ships"}},
      {"monsterOn", {Any{}, "hunt what the harpoons take: creatures, wrecks and ice chests"}},
      {"treasureOn", {Any{}, "take sparkles"}},
      {"pirateOn", {Any{}, "with `npcOn`, hunt NPC ships"}},
      {"boatOn", {Any{}, "kept, not used"}},
      {"serpentOn", {Any{}, "with `monsterOn`, hunt creatures"}},
      {"octopusOn", {Any{}, "with `monsterOn`, hunt wrecks and ice chests"}},
      {"piratePrio", {Prio, "of NPC ships; the higher goes first"}},
      {"boatPrio", {Prio, "kept, not used"}},
      {"serpentPrio", {Prio, "of creatures"}},
      {"octopusPrio", {Prio, "of wrecks and ice chests"}},
      {"treasurePrio", {Prio, "of sparkles"}},
      {"cannon1", {Ball{false}, "the ball fired"}},
      {"cannon2", {Ball{true}, "the ball fired when the first runs out"}},
      {"harpoon1", {Harpoon{false}, "the harpoon thrown"}},
      {"harpoon2", {Harpoon{true}, "the harpoon thrown when the first runs out"}},
      {"cannonAutoBuy", {Any{}, "buy a ball chosen when it runs out, the first before the second is used"}},
      {"harpoonAutoBuy", {Any{}, "the same for the harpoons"}},
      {"cannonBuyPacks", {Between{1, Settings::MaxPacks}, "packs bought at a time"}},
      {"harpoonBuyPacks", {Between{1, Settings::MaxPacks}, "packs bought at a time"}},
      {"repairPercent",
       {Between{0, Settings::MaxRepairPercent}, "retreat to repair below this share of hit points; 0 never"}},
      {"runMinutes", {Between{0, Settings::MaxRunMinutes}, "the run's length; 0 until stopped"}},
      {"endAction", {EndAction{}, "1: the game quits at the end of the run (`TargetQuitGameRpc`)"}},
      {"chestOn",
       {Any{}, "open chests with chest keys; one is chosen only while a key is held or `keyAutoBuy` is on"}},
      {"keyAutoBuy", {Any{}, "buy a chest key when none is left"}},
      {"chestPrio", {Positive{2, Settings::MaxPrio}, "of chests"}},
      {"keyBuyPacks", {Packs, "chest keys bought at a time"}},
      {"npcList",
       {Names{NpcNames, "of"}, "the NPC ships to hunt, the first most; empty: all but the Black Pearl"}},
      {"monsterList",
       {Names{CreatureNames, "of"},
        "the creatures to hunt, the first most; empty: all; never wrecks or ice chests"}},
      {"npcCounts", {Limits{}, "for each of `npcList`, the kills after which it is left alone; 0 no limit"}},
      {"monsterCounts", {Limits{}, "the same for `monsterList`"}},
      {"eventOn", {Any{}, "take part in the economy's events (`apEvents`)"}},
      {"eventPrio", {Positive{4, Settings::MaxPrio}, "kept, not used"}},
      {"eventOff", {Unwanted{}, "the keys of the event pickups not wanted"}},
      {"eventSet",
       {SectionSet{"`eventOn` and `eventPrio` take their defaults; `eventOff` is kept as sent",
                   "eventOn",
                   {"eventOn", "eventPrio"}},
        "whether `eventOn` and `eventPrio` were set"}},
      {"evNpcOn", {Any{}, "hunt the event's ships"}},
      {"evMonOn", {Any{}, "hunt the event's monsters"}},
      {"evPickOn", {Any{}, "take the event's pickups"}},
      {"evChestOn",
       {Any{},
        "open ice chests with ice chest keys; one is chosen only while a key is held or `evKeyAutoBuy` is on"}},
      {"evNpcPrio", {Positive{4, Settings::MaxPrio}, "of the event's ships"}},
      {"evMonPrio", {Positive{4, Settings::MaxPrio}, "of the event's monsters"}},
      {"evPickPrio", {Positive{3, Settings::MaxPrio}, "of the event's pickups"}},
      {"evChestPrio", {Positive{3, Settings::MaxPrio}, "of ice chests"}},
      {"evNpcList",
       {Names{EventShips, "among the event keys (`apEvents`) of"},
        "the event's ships to hunt, the first most; empty: all"}},
      {"evMonList",
       {Names{EventMonsters, "among the event keys (`apEvents`) of"},
        "the event's monsters to hunt, the first most; empty: all"}},
      {"evNpcCounts", {Limits{}, "the same for `evNpcList`"}},
      {"evMonCounts", {Limits{}, "the same for `evMonList`"}},
      {"evCannon1", {Ball{false}, "the ball fired at the event's ships"}},
      {"evCannon2", {Ball{true}, "the ball fired at them when the first runs out"}},
      {"evHarpoon1", {Harpoon{false}, "the harpoon thrown at the event's monsters"}},
      {"evHarpoon2", {Harpoon{true}, "the harpoon thrown at them when the first runs out"}},
      {"evCannonAutoBuy", {Any{}, "the same for the balls fired at the event's ships"}},
      {"evHarpoonAutoBuy", {Any{}, "the same for the harpoons thrown at the event's monsters"}},
      {"evKeyAutoBuy", {Any{}, "buy an ice chest key when none is left, with cookies too"}},
      {"evCannonBuyPacks", {Packs, "packs bought at a time"}},
      {"evHarpoonBuyPacks", {Packs, "packs bought at a time"}},
      {"evKeyBuyPacks", {Packs, "ice chest keys bought at a time"}},
      {"ev2Set",
       {SectionSet{
            "`evNpcOn`, `evMonOn`, `evPickOn` and `evChestOn`, and the event's priorities, balls, harpoons and "
            "packs take their defaults; its lists and counts and the three `ev…AutoBuy` are kept as sent",
            "evNpcOn",
            {"evNpcOn", "evMonOn", "evPickOn", "evChestOn", "evNpcPrio", "evMonPrio", "evPickPrio",
             "evChestPrio", "evCannon1", "evCannon2", "evHarpoon1", "evHarpoon2", "evCannonBuyPacks",
             "evHarpoonBuyPacks", "evKeyBuyPacks"}},
        "whether the event's switches, priorities, balls, harpoons and packs were set"}},
  };
  return notes;
}

std::string Slots(std::span<const int> slots) { return fmt::format("{}", fmt::join(slots, ", ")); }

// The visitor has one overload for each alternative of Range, so a new alternative does not
// compile until its text is written. The sentences are part of the document: rewording one means
// pasting the table anew.
std::string RangeText(const Range& range) {
  struct Text {
    std::string operator()(Any) const { return "any"; }
    std::string operator()(Between b) const {
      return fmt::format("{} to {}; beyond, the nearer end", b.least, b.most);
    }
    std::string operator()(Positive p) const {
      return fmt::format("1 to {}; more is {}, 0 or less {}", p.most, p.most, p.byDefault);
    }
    std::string operator()(Ball b) const {
      return b.orNone ? fmt::format("a ball's stock slot ({}) or -1 for none; else -1", Slots(CannonAmmo))
                      : fmt::format("a ball's stock slot ({}); else {}", Slots(CannonAmmo), HollowCannon);
    }
    std::string operator()(Harpoon h) const {
      return h.orNone ? fmt::format("a harpoon's stock slot ({}) or -1 for none; else -1", Slots(HarpoonAmmo))
                      : fmt::format("a harpoon's stock slot ({}); else {}", Slots(HarpoonAmmo), Harpoon1);
    }
    std::string operator()(EndAction) const {
      return fmt::format("0 or {}; above 0 is {}, below 0 is 0", Settings::EndQuit, Settings::EndQuit);
    }
    std::string operator()(const Names& n) const {
      std::string text = fmt::format("at most {} names {} ", Settings::ApMaxList, n.which);
      // Ships and creatures have fixed names, which are spelled out in quotes. The event lists
      // change with the economy, so the text says just which kind of key they take.
      if (n.valid == NpcNames || n.valid == CreatureNames) {
        const GameData data;
        std::vector<std::string> quoted;
        for (const std::string& name : n.valid(data)) quoted.push_back(fmt::format("\"{}\"", name));
        text += fmt::format("{}", fmt::join(quoted, ", "));
      } else {
        text += n.valid == EventShips ? "ships" : "monsters";
      }
      return text + "; another, or one named before, is dropped with its count";
    }
    std::string operator()(Limits) const {
      return fmt::format("one for each name kept, 0 to {}; beyond, the nearer end; missing 0",
                         Settings::MaxKillLimit);
    }
    std::string operator()(Unwanted) const {
      return fmt::format("at most {}; the rest dropped", Settings::MaxEventOff);
    }
    std::string operator()(const SectionSet& s) const { return fmt::format("false: {}", s.section); }
  };
  return std::visit(Text{}, range);
}

// The record that a client starts from, and whose values a section takes when its flag is false.
Settings Defaults() {
  // FixEvent fills in the event sections, which the table must show with their values and not as a
  // bare record would have them.
  Settings settings = Settings::Default();
  settings.FixEvent();
  return settings;
}

template <class T>
std::string DefaultText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, int>) {
    return std::to_string(value);
  } else {
    return value.empty() ? "empty" : fmt::format("{}", fmt::join(value, ", "));
  }
}

std::string SettingsTable() {
  std::string table =
      "| # | field | type | default | range | meaning |\n| --- | --- | --- | --- | --- | --- |\n";
  Settings defaults = Defaults();
  int index = 0;
  // The lambda is a template so that each field arrives with its own type, from which the wire's
  // type name and the form of the default are made. Numbering starts at 0 and follows the order in
  // which the fields are visited.
  ForEachField(defaults, [&]<class Field>(std::string_view name, const Field& byDefault) {
    const auto note = Notes().find(name);
    // A field without a note gets question marks and the table is still completed. The missing
    // note is reported by name in the test's first expectation.
    const std::string range = note == Notes().end() ? "?" : RangeText(note->second.range);
    const std::string_view meaning = note == Notes().end() ? "?" : note->second.meaning;
    table += fmt::format("| {} | `{}` | {} | {} | {} | {} |\n", index++, name, WireType<Field>(),
                         DefaultText(byDefault), range, meaning);
  });
  return table;
}

TEST(AutopilotSettingsDocument, ListsTheFieldsInTheirOrderWithTheirTypes) {
  Settings sample;
  std::vector<std::string_view> names;
  ForEachField(sample, [&](std::string_view name, const auto&) { names.push_back(name); });
  std::vector<std::string_view> noted;
  for (const auto& [name, note] : Notes()) noted.push_back(name);
  // The notes come out of their map in order of name, so the fields' names are sorted to match.
  // Comparing the whole lists finds a field without a note as well as a note without a field.
  std::ranges::sort(names);
  EXPECT_EQ(names, noted) << "every field needs its range and meaning here, and only the fields";

  const std::optional<std::string> shown = ProtocolSection(TableStart, TableEnd);
  ASSERT_TRUE(shown) << "docs/protocol.md has lost the markers around its table of the autopilot's settings";
  // The text must agree to the letter, so a changed default, limit or order of fields fails here
  // too, and the message carries the whole new table.
  EXPECT_EQ(*shown, SettingsTable()) << "Put this between the markers in docs/protocol.md:\n"
                                     << SettingsTable();
}

// A record as a player sends it, with its sections present, so that only the field under test is mended.
Settings Sent() {
  Settings settings = Settings::Default();
  settings.FixEvent();
  return settings;
}

// Finds a field by its name and its type. A field of the right name but another type counts as not
// found.
template <class T>
T& FieldOf(Settings& settings, std::string_view wanted) {
  T* found = nullptr;
  ForEachField(settings, [&]<class Field>(std::string_view name, Field& field) {
    // The test has to be made at compile time, because the address of a field of another type
    // could not be assigned to the pointer.
    if constexpr (std::is_same_v<Field, T>) {
      if (name == wanted) found = &field;
    }
  });
  EXPECT_NE(found, nullptr) << wanted;
  // A failed search is reported but does not end the test. The caller still needs something to
  // refer to, so it gets a spare object that belongs to no record.
  static T none{};
  return found ? *found : none;
}

// What the server keeps of the value sent in the named int field.
int Kept(std::string_view name, int sent) {
  // One round through the server's mending: a complete record, one int field replaced, then the
  // same field read back. For example, 0 sent as piratePrio comes back as 1.
  const GameData data;
  Settings settings = Sent();
  FieldOf<int>(settings, name) = sent;
  Settings mended = Sanitize(settings, data);
  return FieldOf<int>(mended, name);
}

// The names' lists and their limits: their counts are the next list but one.
std::string_view CountsOf(std::string_view list) {
  static const std::map<std::string_view, std::string_view> counts{{"npcList", "npcCounts"},
                                                                   {"monsterList", "monsterCounts"},
                                                                   {"evNpcList", "evNpcCounts"},
                                                                   {"evMonList", "evMonCounts"}};
  // A name that is not in the map throws, so a new list of names has to be entered here with its
  // counts.
  return counts.at(list);
}

TEST(AutopilotSettingsDocument, TheServerKeepsWhatTheRangesSayAndMendsTheRest) {
  const GameData data;
  // The kind of range decides which checks a field gets. Any value is allowed for an Any field, so
  // there is nothing to mend and no branch for it.
  for (const auto& [name, note] : Notes()) {
    SCOPED_TRACE(name);
    if (const auto* between = std::get_if<Between>(&note.range)) {
      // One step beyond each end and the ends themselves: for a priority from 1 to 5 the values
      // sent are 0, 6, 1 and 5, and they come back as 1, 5, 1 and 5.
      EXPECT_EQ(Kept(name, between->least - 1), between->least);
      EXPECT_EQ(Kept(name, between->most + 1), between->most);
      EXPECT_EQ(Kept(name, between->least), between->least);
      EXPECT_EQ(Kept(name, between->most), between->most);
    } else if (const auto* positive = std::get_if<Positive>(&note.range)) {
      // Zero and negative numbers take the default, not the lower end. For chestPrio both 0 and -3
      // give 2, while 1 is a valid choice and stays.
      EXPECT_EQ(Kept(name, 0), positive->byDefault);
      EXPECT_EQ(Kept(name, -3), positive->byDefault);
      EXPECT_EQ(Kept(name, 1), 1);
      EXPECT_EQ(Kept(name, positive->most + 1), positive->most);
    } else if (const auto* ball = std::get_if<Ball>(&note.range)) {
      for (const int slot : CannonAmmo) EXPECT_EQ(Kept(name, slot), slot);
      const int otherwise = ball->orNone ? -1 : HollowCannon;
      // Slots that exist but hold something else, and StockCount, are no balls. The -1 is in the
      // list for both cases: it is kept where a ball may be absent and replaced by HollowCannon
      // where it may not.
      for (const int slot : {-1, Harpoon3, StockArmor, StockCount}) EXPECT_EQ(Kept(name, slot), otherwise);
    } else if (const auto* harpoon = std::get_if<Harpoon>(&note.range)) {
      for (const int slot : HarpoonAmmo) EXPECT_EQ(Kept(name, slot), slot);
      const int otherwise = harpoon->orNone ? -1 : Harpoon1;
      for (const int slot : {-1, HollowCannon, IceCannon}) EXPECT_EQ(Kept(name, slot), otherwise);
    } else if (std::holds_alternative<EndAction>(note.range)) {
      // Above 0 there is one action, so 1 and 7 both give EndQuit, and a negative number means
      // none.
      EXPECT_THAT((std::vector{Kept(name, -2), Kept(name, 0), Kept(name, 1), Kept(name, 7)}),
                  testing::ElementsAre(0, 0, Settings::EndQuit, Settings::EndQuit));
    } else if (const auto* names = std::get_if<Names>(&note.range)) {
      // Every name that the table gives is kept, in order, up to the cut; a stranger and a repeat are not.
      std::vector<std::string> valid = names->valid(data);
      if (std::ssize(valid) > Settings::ApMaxList) valid.resize(Settings::ApMaxList);
      Settings settings = Sent();
      auto& list = FieldOf<std::vector<std::string>>(settings, name);
      auto& counts = FieldOf<std::vector<int>>(settings, CountsOf(name));
      // The strangers stand before the valid names, so the test also shows that they take up no
      // room in the cut list.
      list = {"nobody"};
      if (!valid.empty()) {
        // Names are matched as they are written: another case or a space more is a stranger.
        list.insert(list.end(), {ToLower(valid.front()), " " + valid.front(), valid.front() + " "});
      }
      // Strangers get a count of 5 and the valid names -4, which is mended to 0. If a stranger's
      // count stayed behind when its name was dropped, a 5 would show up among the zeros.
      counts.assign(list.size(), 5);
      for (const std::string& one : valid) {
        list.push_back(one);
        counts.push_back(-4);
      }
      // A repeat at the end, with no count of its own. It must disappear without touching the
      // entry of the first mention.
      if (!valid.empty()) list.push_back(valid.front());
      Settings mended = Sanitize(settings, data);
      EXPECT_EQ(FieldOf<std::vector<std::string>>(mended, name), valid);
      // With no event in the data the expected lists are both empty, and the stranger "nobody"
      // must have gone together with its 5.
      EXPECT_EQ(FieldOf<std::vector<int>>(mended, CountsOf(name)), std::vector<int>(valid.size(), 0));
    } else if (std::holds_alternative<Limits>(note.range)) {
      const std::string_view list = name == "npcCounts"       ? "npcList"
                                    : name == "monsterCounts" ? "monsterList"
                                                              : "";
      if (list.empty()) continue;  // The event's lists take their names from the economy.
      const std::vector<std::string> valid = list == "npcList" ? ApNpcNames() : ApCreatureNames();
      ASSERT_GE(valid.size(), 3u);
      Settings settings = Sent();
      FieldOf<std::vector<std::string>>(settings, list) = {valid[0], valid[1], valid[2]};
      // Two limits for three names: -1 is raised to 0, the one above the maximum is lowered to it,
      // and the third name, which has none, gets 0.
      FieldOf<std::vector<int>>(settings, name) = {-1, Settings::MaxKillLimit + 1};
      Settings mended = Sanitize(settings, data);
      EXPECT_THAT(FieldOf<std::vector<int>>(mended, name),
                  testing::ElementsAre(0, Settings::MaxKillLimit, 0));
    } else if (std::holds_alternative<Unwanted>(note.range)) {
      Settings settings = Sent();
      // The same key five times more often than there is room for. The result is exactly the
      // maximum, so the list is cut by length and repeats are not removed.
      FieldOf<std::vector<std::string>>(settings, name).assign(Settings::MaxEventOff + 5, "1:1");
      Settings mended = Sanitize(settings, data);
      EXPECT_EQ(std::ssize(FieldOf<std::vector<std::string>>(mended, name)), Settings::MaxEventOff);
    } else if (const auto* section = std::get_if<SectionSet>(&note.range)) {
      Settings settings = Sent();
      FieldOf<bool>(settings, name) = false;
      // The example flag is switched off as well. It can come back as true only if the absent
      // section makes the server put in its default.
      FieldOf<bool>(settings, section->example) = false;
      Settings mended = Sanitize(settings, data);
      EXPECT_TRUE(FieldOf<bool>(mended, section->example)) << "the section's default";

      // A record from before the section reads it as zeros, and takes the table's defaults for it.
      Settings older = Sanitize({}, data);
      Settings defaults = Defaults();
      for (const std::string_view field : section->defaulted) {
        // The section's fields are of different types, and the visit supplies the type with which
        // the default is looked up. The other fields are passed over, since they are no part of
        // this section's promise.
        ForEachField(older, [&]<class Field>(std::string_view each, const Field& value) {
          if (each == field) {
            EXPECT_EQ(value, FieldOf<Field>(defaults, field)) << field;
          }
        });
      }
    }
  }
}

}  // namespace
}  // namespace saltmere

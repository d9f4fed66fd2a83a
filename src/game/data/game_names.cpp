/*
 * Turns the name overrides of the economy document into the names in force, and serves the
 * editor's keys for them. One table of categories drives the listing, the parsing of keys and the
 * constructor. Sanitize reduces a sent list to the overrides worth keeping; the constructor parses
 * the keys again and skips what it can't use. Renamed NPC kinds and monsters are also stored by
 * their built-in name, which is what Disp and ReplaceIn search for.
 */
#include "game/data/game_names.h"

#include <algorithm>
#include <set>

#include "game/data/cannon_db.h"
#include "game/data/crew_db.h"
#include "game/data/economy_document.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/data/stock.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// Limits the overrides that Sanitize keeps, not the number sent.
constexpr int MaxOverrides = 2000;

struct NameCategory {
  std::string_view prefix;
  int count;
  // A plain function pointer, so a lambda put here must capture nothing. It expects an index from
  // 0 to count - 1.
  std::string (*builtIn)(int index);
};

// In the order of GameNames::Category.
constexpr NameCategory NameCategories[] = {
    {"stock", StockCount, [](int i) { return std::string(DefaultStockName(i)); }},
    {"cannon", CannonDB::Count, [](int i) { return CannonDB::BuiltIn()[i].name; }},
    {"sail", SailDB::Count, [](int i) { return std::string(SailDB::All()[i].defaultName); }},
    {"design", ShipDesignDB::Count, [](int i) { return std::string(ShipDesignDB::Get(i).defaultName); }},
    {"crew", CrewDB::Count, [](int i) { return std::string(CrewDB::All()[i].defaultName); }},
    {"npc", NpcKindCount, NpcKindName},
    {"mon", MonsterDB::Count, [](int i) { return std::string(MonsterDB::Get(i).name); }},
};
// Catches a category added to one list alone. It can't catch a wrong order, which would mix up the
// names.
static_assert(std::size(NameCategories) == GameNames::Categories.size());

struct NamedThing {
  int category;
  int index;

  std::string BuiltIn() const { return NameCategories[category].builtIn(index); }
};

// "cannon:3" gives category 1 and index 3 if there are more than three cannons. A second piece
// that is no number becomes -1, which no category accepts.
std::optional<NamedThing> ParseKey(std::string_view key) {
  const std::vector<std::string> pieces = Split(key, ':');
  if (pieces.size() != 2) return std::nullopt;
  const int index = ParseInt(pieces[1]).value_or(-1);
  for (int category = 0; category < Count(NameCategories); ++category) {
    const NameCategory& known = NameCategories[category];
    if (known.prefix == pieces[0] && index >= 0 && index < known.count) return NamedThing{category, index};
  }
  return std::nullopt;
}

// Angle brackets would read as markup where the name is drawn.
std::string CleanName(std::string_view name) {
  std::u32string characters = DecodeUtf8(name);
  std::erase_if(characters, [](char32_t c) { return IsControl(c) || c == U'<' || c == U'>'; });
  // Trimming follows the removal because a dropped bracket can leave a space at the end of the
  // name.
  return CutText(Trim(EncodeUtf8(characters)), GameNames::MaxLen);
}

// Edits the text in place. The word must not be empty, as an empty match would never move the
// search forward.
void ReplaceWholeWords(std::u32string& text, std::u32string_view word, std::u32string_view by) {
  for (size_t at = text.find(word); at != text.npos; at = text.find(word, at)) {
    const size_t end = at + word.size();
    // A letter or digit on either side means a part of a longer word: "Ada" is left alone in
    // "Adalar" but replaced in "Ada 2".
    if ((at > 0 && IsLetterOrDigit(text[at - 1])) || (end < text.size() && IsLetterOrDigit(text[end]))) {
      at = end;
    } else {
      text.replace(at, word.size(), by);
      // Goes on behind the inserted text, so renaming "Ejder" to "Kara Ejder" does not match its
      // own result again.
      at += by.size();
    }
  }
}

}  // namespace

std::vector<GameNames::Entry> GameNames::Entries(int category) {
  if (!HasIndex(NameCategories, category)) return {};
  const NameCategory& known = NameCategories[category];
  std::vector<Entry> entries;
  for (int index = 0; index < known.count; ++index) {
    std::string name = known.builtIn(index);
    // The level is added to the editor's label only; Default returns the bare name for the same
    // key.
    const int level = category == Cannon ? CannonDB::BuiltIn()[index].level : 0;
    if (level > 0) name += fmt::format(" (Seviye {})", CannonDB::LevelText(level));
    entries.push_back({fmt::format("{}:{}", known.prefix, index), name});
  }
  return entries;
}

std::optional<std::string> GameNames::Default(std::string_view key) {
  const auto thing = ParseKey(key);
  if (!thing) return std::nullopt;
  return thing->BuiltIn();
}

// The first override of a key wins, and it uses up the key even if its own name is then dropped as
// empty or equal to the built-in one. The set holds views into the caller's list, which outlives
// it.
std::vector<LootDB::NameOv> GameNames::Sanitize(std::span<const LootDB::NameOv> overrides) {
  std::vector<LootDB::NameOv> kept;
  std::set<std::string_view> seen;
  for (const LootDB::NameOv& sent : overrides) {
    if (Count(kept) == MaxOverrides) break;
    const auto builtIn = Default(sent.key);
    if (!builtIn || !seen.insert(sent.key).second) continue;
    const std::string name = CleanName(sent.name);
    if (!name.empty() && name != *builtIn) kept.push_back({sent.key, name});
  }
  return kept;
}

// Fills each slot with its built-in name first, so a lookup finds one whether or not it was
// overridden. Of two overrides for one slot the later stands.
GameNames::GameNames(std::span<const LootDB::NameOv> overrides) {
  for (int category = 0; category < Count(slots); ++category) {
    const NameCategory& known = NameCategories[category];
    for (int index = 0; index < known.count; ++index) slots[category].push_back({known.builtIn(index)});
  }
  for (const LootDB::NameOv& given : overrides) {
    const auto thing = ParseKey(given.key);
    if (!thing || IsBlank(given.name)) continue;
    const std::string name = Trim(given.name);
    slots[thing->category][thing->index] = {name, true};
    if (thing->category == Npc || thing->category == Monster) display[thing->BuiltIn()] = name;
  }
  for (const auto& [builtIn, shown] : display)
    replacements.push_back({DecodeUtf8(builtIn), DecodeUtf8(shown)});
  // With "Ejder" and "Kızıl Ejder" both renamed, the shorter going first would break up the longer
  // before it could match. The stable sort keeps names of equal length in the map's order,
  // whatever the order of the overrides.
  std::stable_sort(replacements.begin(), replacements.end(),
                   [](const auto& a, const auto& b) { return a.builtIn.size() > b.builtIn.size(); });
}

const std::string& GameNames::Name(Category category, int index) const {
  return slots[category][HasIndex(slots[category], index) ? index : 0].name;
}

// Unlike Name, this does not fall back to the first slot: an index out of range is simply not
// overridden.
bool GameNames::IsOverridden(Category category, int index) const {
  return HasIndex(slots[category], index) && slots[category][index].overridden;
}

std::string GameNames::Disp(std::string_view name) const {
  const auto found = display.find(name);
  return found == display.end() ? std::string(name) : found->second;
}

std::string GameNames::ReplaceIn(std::string_view text) const {
  if (replacements.empty()) return std::string(text);
  std::u32string characters = DecodeUtf8(text);
  for (const Replacement& pair : replacements) ReplaceWholeWords(characters, pair.builtIn, pair.shown);
  return EncodeUtf8(characters);
}

}  // namespace saltmere

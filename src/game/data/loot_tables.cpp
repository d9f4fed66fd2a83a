/*
 * Finds the table of a loot key and turns it into rolls. Get prefers the document's table to the
 * built-in one; RollTable then tries the entries without a group one by one, and lets each group
 * give at most one of its own. Roller turns a winning entry into an amount, a design, a refund or
 * a substitute. The draws come from the caller's Random, so a change in their order or number
 * changes what a given random sequence yields.
 */
#include "game/data/loot_tables.h"

#include <algorithm>

#include "game/data/economy_document.h"
#include "game/data/first_with.h"
#include "game/data/game_data.h"
#include "platform/core/random.h"

namespace saltmere::LootDB {
namespace {

constexpr float Certain = 100;

float WeightOf(const Entry& entry) { return std::max(entry.chance, 0.0f); }

float TotalWeight(std::span<const Entry> entries) {
  float total = 0;
  for (const Entry& entry : entries) total += WeightOf(entry);
  return total;
}

// With the entries' weights laid end to end, the one in which the point lies; -1 beyond their end.
int EntryAt(std::span<const Entry> entries, float point) {
  // Weights of 30 and 20 with the point at 40 leave 10, then -10, so entry 1 is hit. An entry of
  // weight 0 takes up no length and is passed over.
  for (int i = 0; i < Count(entries); ++i) {
    point -= WeightOf(entries[i]);
    if (point < 0) return i;
  }
  return -1;
}

// In the order in which their numbers first appear.
std::vector<std::vector<Entry>> GroupsOf(const Table& table) {
  std::vector<std::vector<Entry>> groups;
  for (const Entry& entry : table.entries) {
    if (entry.group <= 0) continue;
    // front() is valid here, as a new group gets its first entry at once.
    const auto known = std::find_if(groups.begin(), groups.end(),
                                    [&](const auto& group) { return group.front().group == entry.group; });
    (known == groups.end() ? groups.emplace_back() : *known).push_back(entry);
  }
  return groups;
}

struct Roller {
  Random& random;
  float mul;
  const OwnsDesign& owns;
  std::vector<Roll> rolls;

  void AddAmount(const Entry& entry) {
    int amount = RollAmount(entry, random);
    // Relies on the order of the loot types. An amount of 1 at a multiplier of 0.3 rounds to 0 and
    // gives no roll.
    if (entry.type <= LootType::Stock) amount = RoundToInt(static_cast<float>(amount) * mul);
    if (amount > 0) rolls.push_back({entry.type, entry.id, amount});
  }

  // Each other entry is as likely as the next, whatever its weight.
  void AddAlternative(std::span<const Entry> group) {
    std::vector<Entry> others(group.begin(), group.end());
    std::erase_if(others, [](const Entry& other) { return other.type == LootType::Design; });
    if (!others.empty()) AddAmount(others[random.Range(0, Count(others))]);
  }

  // An owned design pays its max in pearls, untouched by the multiplier. Without a max, another
  // entry of its group replaces it; outside a group there is none, so nothing is given.
  void Add(const Entry& entry, std::span<const Entry> group) {
    if (entry.type != LootType::Design) {
      AddAmount(entry);
    } else if (!owns || !owns(entry.id)) {
      rolls.push_back({LootType::Design, entry.id, 1});
    } else if (entry.max > 0) {
      rolls.push_back({.type = LootType::Pearl, .amount = entry.max, .refund = true});
    } else {
      AddAlternative(group);
    }
  }
};

}  // namespace

Table Get(const GameData& data, std::string_view key) {
  // A table in the document wins even when it has no entries.
  const Table* own = FirstWith(data.Current().tables, &Table::key, key);
  return own ? *own : Default(data, key);
}

bool IsOverridden(const GameData& data, std::string_view key) {
  return FirstWith(data.Current().tables, &Table::key, key);
}

std::vector<Roll> RollTable(const Table& table, Random& random, float mul, const OwnsDesign& owns) {
  Roller roller{random, mul, owns};
  for (const Entry& entry : table.entries) {
    if (entry.group <= 0 && entry.chance > random.Value() * Certain) roller.Add(entry, {});
  }
  for (const std::vector<Entry>& group : GroupsOf(table)) {
    // Below a total of 100 the rest is the chance of nothing: 30 and 20 give nothing half the
    // time. Above it the weights only share: 150 and 50 win 75% and 25%.
    const int won = EntryAt(group, std::max(TotalWeight(group), Certain) * random.Value());
    if (won >= 0) roller.Add(group[won], group);
  }
  return std::move(roller.rolls);
}

int PickOne(const Table& table, Random& random) {
  const float total = TotalWeight(table.entries);
  if (total <= 0) return -1;
  const int picked = EntryAt(table.entries, total * random.Value());
  // Rounding can leave the point just beyond the end.
  return picked >= 0 ? picked : Count(table.entries) - 1;
}

int RollAmount(const Entry& entry, Random& random) {
  // In 64 bits, as one more than the greatest amount need not fit an int.
  const int64_t least = std::min(entry.min, entry.max);
  // Bounds of 3 and 1 give 3 choices from 1 upwards. There is at least one choice, so the
  // remainder never divides by zero.
  const uint64_t choices = std::max(entry.min, entry.max) - least + 1;
  return static_cast<int>(least + static_cast<int64_t>(random.Next() % choices));
}

}  // namespace saltmere::LootDB

// Loot tables, and what comes of rolling one.
#pragma once

#include <string>
#include <vector>

#include "platform/core/record.h"

namespace saltmere {

// An item is a type and an id; only the last four types have ids. A file may hold any number here.
enum class LootType { Gold, Pearl, Gem, Cookie, Xp, Ep, Stock, Cannon, Sail, Design };

namespace LootDB {

inline constexpr int TypeCount = 10;

struct Entry {
  LootType type = LootType::Gold;
  int id = 0;
  int min = 0;
  // For a design: the pearls that whoever owns it already gets instead.
  int max = 0;
  // In percent; within a group, a weight out of at least 100.
  float chance = 100;
  // The entries that share a group above 0 give at most one item between them.
  int group = 0;

  bool operator==(const Entry&) const = default;
  RECORD_FIELDS(type, id, min, max, chance, group);
};

struct Table {
  std::string key;
  std::vector<Entry> entries;

  RECORD_FIELDS(key, entries);
};

struct Roll {
  LootType type = LootType::Gold;
  int id = 0;
  int amount = 0;
  // Pearls in place of a design that was owned already.
  bool refund = false;

  bool operator==(const Roll&) const = default;
  RECORD_FIELDS(type, id, amount, refund);
};

// A row of the editor's item picker.
struct Item {
  LootType type = LootType::Gold;
  int id = 0;
  std::string name;
};

// A key that a table can have, as the editor explains it.
struct Source {
  std::string key;
  std::string title;
  std::string note;
};

// Whether the type is known and its id, if it has one, within range. Check before granting a roll.
bool ItemExists(LootType type, int id);

}  // namespace LootDB
}  // namespace saltmere

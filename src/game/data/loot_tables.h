// Finds the loot table of a key, and rolls it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/loot.h"
#include "game/data/loot_keys.h"

namespace saltmere {

class GameData;
class Random;

namespace LootDB {

struct EventNpc;

// The pearls that a lottery winner gets in place of a design they own.
inline constexpr int LotteryDesignRefund = 45'000;

// The document's table, or else the built-in one; a key that has neither gives an empty table.
Table Get(const GameData& data, std::string_view key);
Table Default(const GameData& data, std::string_view key);
bool IsOverridden(const GameData& data, std::string_view key);
// The key whose built-in table an event pays until it has its own.
std::string EventBaseKey(const EventNpc& event);
// GameData::Sources keeps the result.
std::vector<Source> ListSources(const GameData& data);

using OwnsDesign = std::function<bool(int design)>;

// The multiplier spares cannons, sails and designs. Without `owns`, designs are always given.
std::vector<Roll> RollTable(const Table& table, Random& random, float mul = 1, const OwnsDesign& owns = {});
// The index of one entry, by weight over the whole table; -1 when none has any.
int PickOne(const Table& table, Random& random);
// Between the entry's two bounds, whichever is the larger, both included.
int RollAmount(const Entry& entry, Random& random);

}  // namespace LootDB
}  // namespace saltmere

// Loot as players and administrators see it: names, icons, texts and colours.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/data/loot.h"
#include "platform/core/color.h"

namespace saltmere {

class GameData;

namespace LootDB {

std::string ItemName(const GameData& data, LootType type, int id);
// The picture is "UI/" + this key; empty for points and for what does not exist.
std::string IconOf(LootType type, int id);
// The type's group in the item picker.
const char* TypeName(LootType type);
// GameData::Catalog keeps the result.
std::vector<Item> ListItems(const GameData& data);

// "1.000-3.000 Altın (%12,5)".
std::string EntryText(const GameData& data, const Entry& entry);
std::string RollText(const GameData& data, const Roll& roll);
// Joined with commas.
std::string RollsText(const GameData& data, std::span<const Roll> rolls);
Color RollColor(LootType type);

}  // namespace LootDB
}  // namespace saltmere

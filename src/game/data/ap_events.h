// The seasonal targets that the economy document offers to the autopilot.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/economy_document.h"
#include "game/data/treasure_kinds.h"

namespace saltmere {

class GameData;

namespace LootDB {

// The rows in which the autopilot's window offers them.
inline constexpr int ApCatNpc = 0;
inline constexpr int ApCatMonster = 1;
inline constexpr int ApCatPickup = 2;
inline constexpr int ApCatChest = 3;
inline constexpr std::array ApCatNames{"NPC Gemileri", "Zıpkınla Vurulanlar", "Toplayıcı", "Sandık Açma"};

inline constexpr std::array ApPickupTypes{TreasureKind::CandyType, TreasureKind::CookieType,
                                          TreasureKind::IceBoxType, TreasureKind::GiftType};
inline constexpr int MaxApEvents = 60;

// What a player's settings keep of a target.
std::string ApEventKey(const ApEvent& target);
const ApEvent* ApEventByKey(const GameData& data, std::string_view key);
std::vector<std::string> ApKeysOf(const GameData& data, int category);
int ApCategory(const GameData& data, const ApEvent& target);

std::string ApEventName(const GameData& data, const ApEvent& target);
std::string ApNameOfKey(const GameData& data, std::string_view key);
const char* ApEventKind(const ApEvent& target);

// The targets that exist, each once, up to MaxApEvents. `read` tells how many of `targets` it looked at
// before it had enough.
std::vector<ApEvent> SanitizeApEvents(std::span<const ApEvent> targets, std::span<const EventNpc> events,
                                      int* read = nullptr);

}  // namespace LootDB
}  // namespace saltmere

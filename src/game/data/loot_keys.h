// The keys by which loot tables and damage rules are found.
#pragma once

#include <string>
#include <string_view>

namespace saltmere::LootKey {

inline constexpr const char* Sparkle = "sparkle";
inline constexpr const char* Chest = "chest";
inline constexpr const char* Wreck = "wreck";
// The ice chest is harpooned; the ice box is opened with a key.
inline constexpr const char* IceChest = "icechest";
inline constexpr const char* IceBox = "icebox";
inline constexpr const char* Candy = "candy";
inline constexpr const char* Cookie = "cookie";
inline constexpr const char* Gift = "gift";
inline constexpr const char* Mojo = "mojo";
inline constexpr const char* BlackPearl = "blackpearl";
inline constexpr const char* BlackPearlLast = "blackpearl_last";
inline constexpr const char* BlackPearlLucky = "blackpearl_lucky";
inline constexpr const char* Dragon = "dragon";
inline constexpr const char* DragonLast = "dragon_last";
inline constexpr const char* DragonLucky = "dragon_lucky";
// Only a target of damage rules.
inline constexpr const char* Player = "player";

inline constexpr std::string_view NpcPrefix = "npc:";
inline constexpr std::string_view MonsterPrefix = "mon:";
inline constexpr std::string_view EventPrefix = "ev:";
inline constexpr std::string_view EventGiftPrefix = "evgift:";
inline constexpr std::string_view AdmiralPrefix = "admiral:";
inline constexpr std::string_view LotteryPrefix = "lottery:";
inline constexpr std::string_view CouponPrefix = "coupon:";

std::string Npc(int kind);
std::string Monster(int species);
std::string Event(std::string_view id);
std::string EventGift(std::string_view id);
std::string Admiral(int rule);
std::string Lottery(int tier);
std::string Coupon(std::string_view code);

}  // namespace saltmere::LootKey

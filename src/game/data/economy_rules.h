// What the rules ask of the economy document in force. Where a list repeats an id, the first counts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/economy_document.h"

namespace saltmere {

class GameData;

namespace MarketDB {
struct Product;
}

namespace LootDB {

// Combat. The target is a LootKey; it is empty for one that no rule can name, such as a tower.
float DamageMul(const GameData& data, std::string_view target, int ammo);
// A rule for the target's event, if it belongs to one, goes before the rule for its kind.
float DamageMulFor(const GameData& data, std::string_view eventId, std::string_view target, int ammo);
const NpcStat* NpcStatOf(const GameData& data, int kind);
const TowerStat* TowerStatOf(const GameData& data, int level);
// A cannon's built-in values in the units of an override.
CannonStat DefaultCannon(int cannon);
std::vector<SpecialFx> DefaultSpecials();

// The market.
constexpr bool CanSell(LootType type) { return type >= LootType::Stock && type <= LootType::Design; }
// The built-in product that sells the item, or null.
const MarketDB::Product* BaseProductFor(const GameData& data, LootType type, int item);
// Nothing for an item that does not exist or cannot be sold.
std::optional<MarketDB::Product> MakeProduct(const GameData& data, const CustomProduct& custom, int index);

// Coupons. A code is 3 to 24 of A to Z, the digits, "-" and "_"; anything else gives nothing.
inline constexpr int MaxCouponLength = 24;
std::optional<std::string> NormalizeCoupon(std::string_view code);
// In either case of letters.
const Coupon* FindCoupon(const GameData& data, std::string_view code);

// Events and admirals.
const EventNpc* FindEvent(const GameData& data, std::string_view id);
// Null stands for an event that was deleted.
std::string EventName(const GameData& data, const EventNpc* event);
// Such a kind sails only as an admiral.
bool IsAdmiralKind(const GameData& data, int npcKind);

// How many win each prize of the daily lottery.
inline constexpr int LotteryTiers = 3;
std::array<int, LotteryTiers> LotteryWinners(const Data& document);

}  // namespace LootDB
}  // namespace saltmere

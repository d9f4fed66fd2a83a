// The limits, tests and texts of buying that the server and the windows share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/currency.h"
#include "platform/core/refusal.h"

namespace saltmere {

class ShipCombat;

namespace MarketDB {
struct Product;
}

inline constexpr int MaxCartItems = 100;
inline constexpr int MaxPacks = 9999;

// Whether it is a design or a crew member that the player has.
bool OwnsProduct(const ShipCombat& ship, const MarketDB::Product& product);
// Why such a product is not sold a second time.
std::string AlreadyOwnedText(const MarketDB::Product& product);
// What the player holds of the product, for its card.
std::string OwnedText(const ShipCombat& ship, const MarketDB::Product& product);
std::string CartFullText();

// "15.000 altın + 1.700 inci".
std::string PaidText(int64_t gold, int64_t pearls, int64_t coral);
// "Yeterli incin yok".
const char* ShortOfText(Currency currency);
std::string LeadingBidText(std::string_view itemName);

Refusal CheckFunds(const ShipCombat& ship, Currency currency, int64_t amount);
// On the server: takes all of the amount, or nothing.
Refusal Charge(ShipCombat& ship, Currency currency, int64_t amount);

}  // namespace saltmere

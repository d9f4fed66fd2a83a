/*
 * Works out bid limits, the seller's share and item names for the stalls, without keeping any
 * state.
 */
#include "game/trade/muzayede.h"

#include <algorithm>

#include "game/data/game_data.h"
#include "platform/core/format.h"

namespace saltmere::Muzayede {

bool IsTradeableDesign(int design) { return std::ranges::count(TradeableDesigns, design) > 0; }
bool IsTradeableCannon(int cannon) { return std::ranges::count(TradeableCannons, cannon) > 0; }

// The opening bid meets the minimum, later ones go at least 1 higher: 0 with a minimum of 500
// gives 500, and 500 gives 501.
int64_t MinNextBid(int64_t bid, int64_t minBid) { return std::max(SaturatingAdd(bid, 1), minBid); }

// Divides before it multiplies, so a huge bid cannot overflow: 57 gives 45 plus 6, which is 51.
int64_t SellerShare(int64_t bid) { return bid / 10 * 9 + bid % 10 * 9 / 10; }

std::string ItemName(const GameData& data, int kind, int index, int amount) {
  if (kind == KindDesign)
    return ShipDesignDB::IsValid(index) ? data.DesignName(index) + " tasarımı" : "Tasarım";
  const std::string name = CannonDB::IsValid(index) ? data.CannonFullName(index) : "Top";
  return amount >= 2 ? fmt::format("{} adet {}", amount, name) : name;
}

}  // namespace saltmere::Muzayede

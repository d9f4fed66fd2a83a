// The rules of the players' stalls that the windows explain too, and what a player is shown of a stall.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/cannon_db.h"
#include "game/data/currency.h"
#include "game/data/ship_design_db.h"
#include "platform/core/record.h"

namespace saltmere {

class GameData;

namespace Muzayede {

// In pearls, and never refunded.
inline constexpr int StallFee = 10'000;
inline constexpr int MaxStallsPerPlayer = 3;
inline constexpr int PlayerDurationHours = 24;
inline constexpr int SystemCannon = CannonDB::KingCannon;
// Whatever is not a design counts as cannons.
inline constexpr int KindDesign = 0;
inline constexpr int KindCannon = 1;
inline constexpr std::array TradeableDesigns{ShipDesignDB::LotteryDesign};
inline constexpr std::array TradeableCannons{CannonDB::IceBreakerCannon, CannonDB::KingCannon};

struct ListingView {
  int id = 0;
  bool system = false;
  int kind = KindDesign;
  int index = 0;
  int amount = 1;
  Currency currency = Currency::Gold;
  std::string seller;
  double secondsLeft = 0;
  int64_t bid = 0;
  std::string bidder;
  bool leading = false;
  bool mine = false;
  int64_t minBid = 0;

  RECORD_FIELDS(id, system, kind, index, amount, currency, seller, secondsLeft, bid, bidder, leading, mine,
                minBid);
};

struct View {
  std::vector<ListingView> items;
  int myStalls = 0;

  RECORD_FIELDS(items, myStalls);
};

bool IsTradeableDesign(int design);
bool IsTradeableCannon(int cannon);

int64_t MinNextBid(int64_t bid, int64_t minBid);
// What is left of a winning bid for the seller: nine tenths, rounded down.
int64_t SellerShare(int64_t bid);

// "2 adet Buz Kıran".
std::string ItemName(const GameData& data, int kind, int index, int amount);

}  // namespace Muzayede
}  // namespace saltmere

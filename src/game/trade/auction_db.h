// What the black market sells, which of it in which hour, and what a bidder is shown of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/currency.h"
#include "game/data/loot.h"

namespace saltmere {
namespace AuctionDB {

inline constexpr int LotsPerHour = 8;

struct Lot {
  const char* name;
  const char* icon;
  LootDB::Roll reward;
  // What the bids are paid in.
  Currency currency;
};

// Null for what is no index of the pool.
const Lot* Get(int lot);
// Ascending. An hour always has the same lots, on every machine.
std::vector<int> LotsFor(int64_t hourKey);
// "2.000 adet".
std::string AmountText(const Lot& lot);

}  // namespace AuctionDB

// The bids of the others stay secret.
struct AuctionView {
  struct LotView {
    int lot = 0;
    std::string leader;
    int64_t mine = 0;
    bool leading = false;

    RECORD_FIELDS(lot, leader, mine, leading);
  };

  float secondsLeft = 0;
  std::vector<LotView> lots;

  RECORD_FIELDS(secondsLeft, lots);
};

}  // namespace saltmere

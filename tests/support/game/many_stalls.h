// A market of many stalls, each with a bid, of sellers and bidders who are not in the files: what makes the
// largest stall views.
#pragma once

#include <fmt/format.h>

#include "game/data/cannon_db.h"
#include "game/trade/muzayede_store.h"
#include "platform/core/date.h"

namespace saltmere {

inline MuzayedeStore::State ManyStalls(int count) {
  MuzayedeStore::State stalls{.nextId = count + 1};
  for (int id = 1; id <= count; ++id) {
    stalls.list.push_back({.id = id,
                           .kind = Muzayede::KindCannon,
                           .index = CannonDB::IceBreakerCannon,
                           .amount = id % 5 + 1,
                           .currency = Currency::Gem,
                           .sellerId = 1000 + id,
                           .sellerName = fmt::format("KaptanKorsa{}", id),
                           .endTicks = ToTicks({2026, 3, 2, 12}) + id,
                           .bid = id * 7,
                           .bidderId = 5000 + id,
                           .bidderName = fmt::format("Tuccar{}", id),
                           .minBid = 50});
  }
  return stalls;
}

}  // namespace saltmere

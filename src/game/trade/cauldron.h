// What the two cauldrons share with their window: the mojo ritual, and the daily lottery of blood mojo.
#pragma once

#include <string>
#include <vector>

#include "platform/core/record.h"

namespace saltmere {

// For each bottle that a ritual lacks.
inline constexpr int MojoPearlPrice = 100;
inline constexpr int MaxBottlesAtOnce = 5000;

struct LotteryView {
  int myTickets = 0;
  int totalTickets = 0;
  int players = 0;
  float secondsLeft = 0;
  // Empty before the first draw.
  std::string lastDate;
  // "place|name", in the order of the draw.
  std::vector<std::string> lastResults;

  RECORD_FIELDS(myTickets, totalTickets, players, secondsLeft, lastDate, lastResults);
};

}  // namespace saltmere

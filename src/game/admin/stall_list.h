// One seller's open stalls, as the admin panel is sent them.
#pragma once

#include <vector>

#include "game/trade/muzayede.h"

namespace saltmere {

struct StallList {
  std::vector<Muzayede::ListingView> items;

  RECORD_FIELDS(items);
};

}  // namespace saltmere

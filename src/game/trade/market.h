// The market's till: a cart is bought whole, or not at all.
#pragma once

#include <vector>

#include "platform/core/refusal.h"

namespace saltmere {

class ShipCombat;

Refusal Buy(ShipCombat& ship, const std::vector<int>& productIds, const std::vector<int>& packs);

}  // namespace saltmere

// The autopilot's ammunition and keys, which it may buy with its player's money at its player's price.
#pragma once

#include <optional>

#include "game/autopilot/run.h"

namespace saltmere {

class ShipCombat;

// The first choice that is aboard or can be bought.
std::optional<int> PickAmmo(ShipCombat& ship, const AutopilotSettings& ap, Fight fight);

// From the first product that sells the slot; never for coral, and for cookies only when allowed.
bool AutoBuy(ShipCombat& ship, int slot, int packs, bool allowCookies);

}  // namespace saltmere

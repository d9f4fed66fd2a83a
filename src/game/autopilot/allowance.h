// How long a player may use the autopilot in a day.
#pragma once

#include <string>

namespace saltmere {

class ShipCombat;

float ApLimitSeconds(const ShipCombat& ship);
float ApRemainingSeconds(const ShipCombat& ship);

// Like FormatDuration, for a figure of which 0 means none at all and not "no limit".
std::string FormatAllowance(int minutes);

}  // namespace saltmere

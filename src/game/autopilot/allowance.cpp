/*
 * Turns the ship's daily minutes into seconds and takes off those used today, stopping at zero so
 * that an overrun never counts as negative.
 */
#include "game/autopilot/allowance.h"

#include "game/data/calendar.h"
#include "game/ship/ship_combat.h"

namespace saltmere {

float ApLimitSeconds(const ShipCombat& ship) { return static_cast<float>(ship.ApDailyMinutes()) * 60; }
float ApRemainingSeconds(const ShipCombat& ship) {
  return std::max(0.0f, ApLimitSeconds(ship) - ship.apUsedToday);
}

std::string FormatAllowance(int minutes) { return minutes <= 0 ? "0 dk" : FormatDuration(minutes); }

}  // namespace saltmere

// The mojo ritual: each bottle is one pick from the "mojo" table, and pearls stand in for missing bottles.
#pragma once

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"

namespace saltmere {

class ShipCombat;

// Throws into either cauldron share one pause, which a yes begins.
bool MayThrowNow(ShipCombat& ship, double now);

Refusal PerformMojoRitual(ServerContext& server, ShipCombat& ship, int count);

}  // namespace saltmere

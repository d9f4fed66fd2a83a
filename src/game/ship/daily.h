// What the game day means to a ship: its autopilot time runs down, and at midnight things begin anew.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;

void ServerDailyTick(ServerContext& server, ShipCombat& ship);

}  // namespace saltmere

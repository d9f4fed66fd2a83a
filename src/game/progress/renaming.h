// A player changes their own name, at most once a day.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;

void ServeRenaming(ServerContext& server);

// By the clock of whoever asks; 0 when the name may be changed.
double RenameWaitSeconds(const ShipCombat& ship);

}  // namespace saltmere

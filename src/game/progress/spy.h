// Looking up where another player sails.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

void ServeSpy(ServerContext& server);

}  // namespace saltmere

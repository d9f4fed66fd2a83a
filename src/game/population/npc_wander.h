// How an NPC ship roams: one lattice step at a time towards a far point, which it changes when the coast or
// the map's edge is in the way. It never searches for a path.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class NpcShip;

// Plans the next step when one is due, and sails up to that far.
void WanderTick(ServerContext& server, NpcShip& npc, float distance);

}  // namespace saltmere

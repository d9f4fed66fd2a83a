// Taking, counting and paying quests and exams, and the books that are kept of every kill.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;

// Answers the quest commands, and counts the kills and the maps entered from then on.
void ServeQuests(ServerContext& server);

// For each sparkle that the ship picks up.
void OnTreasureCollected(ShipCombat& ship);

}  // namespace saltmere

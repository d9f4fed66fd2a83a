// Leaving a map: at once through a portal at its edge, or after a countdown by the teleport item or by
// quitting the game.
#pragma once

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"
#include "platform/core/vector.h"

namespace saltmere {

class ShipCombat;

class Travel {
 public:
  explicit Travel(ServerContext& server);

  void ServerTeleportTick(ShipCombat& ship);

  // Ends whatever the ship was doing, and whatever was done to it.
  void Disengage(ShipCombat& ship);
  // To a random spawn point, with a random heading.
  void PlaceAtRandom(ShipCombat& ship, int map);

 private:
  Refusal BeginTeleport(ShipCombat& ship, int map);
  Refusal FinishTeleport(ShipCombat& ship, int map);
  Refusal ChangeMap(ShipCombat& ship);
  void Arrive(ShipCombat& ship, int map);

  ServerContext& server;
};

// Does nothing when none is pending.
void ServerCancelTeleport(ShipCombat& ship, const char* notice = "Işınlanma iptal edildi");

}  // namespace saltmere

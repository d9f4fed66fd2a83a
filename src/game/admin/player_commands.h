// The list of all players: visiting one, giving one another id, and deleting one.
#pragma once

#include "game/ship/server_context.h"
#include "platform/core/vector.h"

namespace saltmere {

class ShipCombat;
class Travel;
struct ShipServices;

class PlayerCommands {
 public:
  explicit PlayerCommands(ShipServices& rules);

 private:
  void SendPlayers(ShipCombat& admin) const;
  void ChangeId(ShipCombat& admin, int oldId, int newId);
  void DeletePlayer(ShipCombat& admin, int id);
  void Dismiss(ShipCombat& ship);
  void TeleportTo(ShipCombat& admin, int id);
  // On the same map; the point itself when there is none.
  Vec3 WaterBeside(Vec3 point) const;

  ServerContext& server;
  Travel& travel;
};

}  // namespace saltmere

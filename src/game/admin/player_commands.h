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
  void SendPlayers(ShipCombat& admin);
  const std::string& PlayerRows();
  void ChangeId(ShipCombat& admin, int oldId, int newId);
  void DeletePlayer(ShipCombat& admin, int id);
  void Dismiss(ShipCombat& ship);
  void TeleportTo(ShipCombat& admin, int id);
  // On the same map; the point itself when there is none.
  Vec3 WaterBeside(Vec3 point) const;

  ServerContext& server;
  Travel& travel;
  // Every account's row as JSON, shared by the staff who ask until an account is renamed, rekeyed or
  // deleted, or a second has passed: so a ship that came or went may show so that much later. Twenty
  // thousand accounts took 10 to 17 ms.
  struct SharedRows {
    bool stale = true;
    double madeAt = 0;
    std::string json;
  };
  static constexpr double MaxRowsAge = 1;
  SharedRows rows;
};

}  // namespace saltmere

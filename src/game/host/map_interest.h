// Decides what each player is sent: their own map, as far as they can see, and never a hidden ship.
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "game/ship/server_context.h"
#include "game/world/cell_grid.h"
#include "platform/core/clock.h"
#include "platform/net/wire.h"

namespace saltmere {

class NetObject;
class ShipCombat;

class MapInterestManagement {
 public:
  static constexpr double RebuildInterval = 0.5;
  static constexpr double MapCheckInterval = 0.2;
  // Objects arrive this far before they come into sight, so that none appears on the screen late.
  static constexpr float SightMargin = 22;

  explicit MapInterestManagement(ServerContext& server);

  // After everything has moved.
  void Tick();

 private:
  void Survey();
  void Rebuild(ShipCombat& viewer);

  ServerContext& server;
  Interval rebuilds{RebuildInterval};
  Interval mapChecks{MapCheckInterval};

  // Where everything lay at the last survey, which is used only in the frame in which it is made.
  CellGrid<NetObject*> byPlace;
  std::array<std::vector<NetObject*>, MapData::MapCount> eventTargets;
  // By the ship that they attack.
  std::unordered_multimap<NetId, NetObject*> attackers;
  std::vector<NetObject*> wanted;
};

}  // namespace saltmere

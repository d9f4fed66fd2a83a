// Decides what each player is sent: their own map, as far as they can see, and never a hidden ship.
#pragma once

#include <array>
#include <vector>

#include "game/ship/server_context.h"
#include "game/world/cell_grid.h"
#include "platform/core/clock.h"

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
  // By map: what some viewer may see from beyond the range of sight.
  std::array<std::vector<NetObject*>, MapData::MapCount> farSeen;
  std::vector<NetObject*> wanted;
};

}  // namespace saltmere

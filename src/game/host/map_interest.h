// Decides what each player is sent: their own map, as far as they can see, and never a hidden ship.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "game/ship/server_context.h"
#include "game/world/cell_grid.h"
#include "platform/core/clock.h"
#include "platform/core/object.h"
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
  void NoticeCrossings();
  void Enlist(ShipCombat& viewer);
  void TakeTurn(std::vector<Handle<ShipCombat>>& viewers);
  void Rebuild(ShipCombat& viewer);
  void Survey();

  ServerContext& server;
  Interval mapChecks{MapCheckInterval};
  // The viewers take turns over the frames of each RebuildInterval, so that no frame rebuilds them all, and
  // each keeps its turn, so that the turns do not gather behind a long frame.
  std::vector<std::vector<Handle<ShipCombat>>> turns;
  size_t dueTurn = 0;
  double dueTime = 0;
  bool surveyed = false;
  struct Crossing {
    Handle<ShipCombat> ship;
    int left;
  };
  std::vector<Crossing> crossings;

  // Where everything lay at the last survey, which is used only in the frame in which it is made.
  CellGrid<NetObject*> byPlace;
  std::array<std::vector<NetObject*>, MapData::MapCount> eventTargets;
  // Sorted by the ship that they attack. A vector, because the survey is made anew in nearly every frame.
  std::vector<std::pair<NetId, NetObject*>> attackers;
  std::vector<NetObject*> wanted;
};

}  // namespace saltmere

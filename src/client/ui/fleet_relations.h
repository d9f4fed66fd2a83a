// What this client knows of other fleets: how its own stands with them, and which islands they hold.
#pragma once

#include <string>
#include <vector>

#include "client/ui/asking.h"
#include "game/social/fleet_protocol.h"
#include "platform/core/color.h"

namespace saltmere {

class NetClient;
class ShipCombat;

inline constexpr Color TagOwn{1, 0.82f, 0.25f, 1};
inline constexpr Color TagAlly{0.35f, 0.95f, 0.4f, 1};
inline constexpr Color TagEnemy{1, 0.28f, 0.22f, 1};
inline constexpr Color TagNeutral{0.4f, 0.65f, 1, 1};
inline constexpr Color TagNoFleet{0.8f, 0.8f, 0.8f, 1};

class FleetRelations {
 public:
  FleetRelations(NetClient& net, const ShipCombat& ship);
  FleetRelations(const FleetRelations&) = delete;

  // Each frame: asks for the relations now and then, since not every change is pushed.
  void ClientFleetRelTick();

  bool IsAlly(int fleetId) const;
  bool IsEnemy(int fleetId) const;
  Color FleetColorFor(int fleetId) const;

  // 0 and empty for an island without an owner, and for what is no map.
  int IslandFleetOf(int map) const { return HasIndex(islandFleet, map) ? islandFleet[map] : 0; }
  std::string IslandTagOf(int map) const { return HasIndex(islandTag, map) ? islandTag[map] : ""; }

 private:
  static constexpr double RequestPeriod = 15;

  NetClient& net;
  const ShipCombat& ship;
  Asking nextFleetRelReq{RequestPeriod, CmdFleetRelRequest.bounds.pace};
  std::vector<int> localAllies;
  std::vector<int> localEnemies;
  std::vector<int> islandFleet;
  std::vector<std::string> islandTag;
};

}  // namespace saltmere

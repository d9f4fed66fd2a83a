// What fleets need of the islands, whose towers stand on a higher floor.
#pragma once

#include "game/social/fleet_records.h"
#include "platform/core/refusal.h"

namespace saltmere {

class ShipCombat;
class Targetable;

class FleetIslands {
 public:
  // 0 for nobody.
  virtual int IslandOwner(int map) const = 0;
  virtual std::vector<Fleets::IslandView> IslandsView(int fleetId) const = 0;
  virtual bool AttackableBy(const Targetable& tower, const ShipCombat& ship) const = 0;
  // Starts a job on a tower, paid from the treasury.
  virtual Refusal FleetAction(ShipCombat& ship, const std::string& towerId, int action) = 0;

 protected:
  ~FleetIslands() = default;
};

}  // namespace saltmere

// What the autopilot wants of all that is on its map: the higher priority first, and then the nearer.
#pragma once

#include "game/autopilot/run.h"
#include "game/ship/server_context.h"
#include "platform/core/vector.h"

namespace saltmere {

class ShipCombat;
class Targetable;
class Treasures;

// The share of its range within which the autopilot stops and fires.
inline constexpr float ApKeepRange = 0.8f;

// Made for one thought.
class Lookout {
 public:
  // A score is a hundred times the priority, plus a little for an early place in its list.
  static constexpr int Unwanted = -1;

  // At most one of the two.
  struct Choice {
    Targetable* target = nullptr;
    Treasure* treasure = nullptr;
  };

  Lookout(const ServerContext& server, const Treasures& treasures, ShipCombat& ship);

  int ApPrio(const Targetable& target) const { return std::max(ApEventPrio(target), ApPrioNormal(target)); }
  bool ApUsesEventAmmo(const Targetable& target) const;

  Choice ChooseNext() const;
  Targetable* FindTargetInRange() const;
  // What can be taken without leaving a fight with the target at the anchor.
  Treasure* FindSideTreasure(Vec3 anchor, float radius) const;

 private:
  struct Best;

  int ApPrioNormal(const Targetable& target) const;
  int ApEventPrio(const Targetable& target) const;
  int TreasurePrio(const Treasure& treasure) const;
  bool ApEventPickupOk(const Treasure& treasure) const;
  bool HasAmmoFor(Fight fight) const { return now >= run.apNoAmmoUntil[fight.Slot()]; }
  void ScanTargets(Best& best, float cannonReach, float harpoonReach) const;

  const ServerContext& server;
  const Treasures& treasures;
  const ShipCombat& ship;
  const AutopilotRun& run;
  const AutopilotSettings& ap;
  double now;
};

// Counts a kill towards the run's limits, and tells the player of one that is reached.
void ApCountKill(ShipCombat& ship, const Targetable& target);

}  // namespace saltmere

// One thought of the autopilot: it retreats, attacks, collects or wanders, with the ship's own rules.
#pragma once

#include "game/autopilot/lookout.h"

namespace saltmere {

class NpcShip;
struct PopulationServices;
struct ShipServices;

inline constexpr const char* ApSearchingStatus = "Hedef aranıyor";

class Helmsman {
 public:
  Helmsman(ShipServices& rules, PopulationServices& sea, ShipCombat& ship);

  void Think();

 private:
  bool ShouldRetreat();
  void RetreatTick();
  Vec3 FleePoint(const NpcShip& pursuer);

  void AttackTick(Targetable& target);
  bool Arm(Targetable& target, Fight fight);
  void WarnOfNoAmmo(Fight fight);
  void Approach(const Targetable& target);
  void CollectTreasureStep(Treasure& treasure);

  void TreasureTick(Treasure& treasure);
  bool FireWhileMoving();
  bool WithinReach(const Treasure& treasure) const;
  void ApCollect(Treasure& treasure);
  bool EnsureKey(const Treasure& chest);

  void WanderTick();

  Fight FightWith(const Targetable& target) const;
  void DropTarget();
  // Says whether the deadline has passed, and if so moves it that far ahead.
  bool Due(double& deadline, double period) const;

  ServerContext& server;
  ShipServices& rules;
  PopulationServices& sea;
  ShipCombat& ship;
  AutopilotRun& run;
  const Lookout lookout;
};

}  // namespace saltmere

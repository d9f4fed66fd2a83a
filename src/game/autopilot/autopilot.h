// The captain's mate, who sails a player's ship for some hours a day, also while the player is away.
#pragma once

#include <string>

namespace saltmere {

class ShipCombat;
struct PopulationServices;
struct ShipServices;

class Autopilot {
 public:
  static constexpr double ThinkPeriod = 0.4;

  Autopilot(ShipServices& rules, PopulationServices& sea);

  void ServerAutopilotTick(ShipCombat& ship);

 private:
  ShipServices& rules;
  PopulationServices& sea;
};

// Says nothing when it is off already. The ship sails on to wherever it was going.
void StopAutopilot(ShipCombat& ship, const std::string& reason);

}  // namespace saltmere

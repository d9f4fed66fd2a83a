// What lives on each map, and whether players may fight there.
#pragma once

#include <string>
#include <vector>

#include "game/ship/server_context.h"

namespace saltmere {

class Population;
class ShipCombat;

class MapCommands {
 public:
  MapCommands(ServerContext& server, Population& population);

 private:
  void SetPopulation(ShipCombat& admin, int map, std::vector<int> counts);
  void ResetPopulation(ShipCombat& admin, int map);
  // With one count for each kind.
  void ApplyPopulation(ShipCombat& admin, int map, const std::vector<int>& counts, const std::string& done);
  void SetPvp(ShipCombat& admin, int map, int mode);

  ServerContext& server;
  Population& population;
};

}  // namespace saltmere

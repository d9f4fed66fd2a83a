/*
 * Builds the sea's services in the order in which they need one another, and stocks the maps only
 * in the constructor's body, when all of them exist.
 */
#include "game/population/population_services.h"

#include "game/ship/ship_services.h"

namespace saltmere {

PopulationServices::PopulationServices(ServerContext& server, ShipServices& ship, bool populate)
    : treasures(server),
      npcs(server, ship.hull),
      spawner(server, npcs),
      stock(server, treasures, spawner, populate),
      admirals(server, spawner),
      deaths(server, stock, treasures, admirals),
      collecting(server, ship, treasures, stock),
      events(server, spawner, populate) {
  stock.ReconcilePopulation();
}

}  // namespace saltmere

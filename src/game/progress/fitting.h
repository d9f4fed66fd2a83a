// Fitting a ship out: its design, and the cannons, sails and crew that move between its store and its deck.
#pragma once

#include <string>

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;

enum class FittingKind { Cannons, Sails, Crew };

// One family of a ship's fittings, seen the same way whichever it is. A kind that does not exist counts
// nothing.
class Fittings {
 public:
  Fittings(const ShipCombat& ship, FittingKind family) : ship(ship), family(family) {}

  int KindCount() const;
  int Stored(int kind) const;
  int Aboard(int kind) const;
  int Equipped() const;
  int Capacity() const;
  // How many of that kind could move now; towards an overfull ship it is negative.
  int Movable(int kind, bool toShip) const;
  // With a cannon's level.
  std::string Name(int kind) const;

 private:
  const ShipCombat& ship;
  FittingKind family;
};

// Answers the three transfer commands and the choice of a design.
void ServeFitting(ServerContext& server);

}  // namespace saltmere

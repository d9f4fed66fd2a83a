// What follows the death of an NPC ship or a monster: its removal, gifts, an admiral's count, a successor.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class Admirals;
class Population;
class Targetable;
class Treasures;

class Deaths {
 public:
  Deaths(ServerContext& server, Population& population, Treasures& treasures, Admirals& admirals);

 private:
  void TargetDied(Targetable& target);
  void RemoveAfter(Targetable& target, float delay);
  void DropGifts(const Targetable& target);

  ServerContext& server;
  Population& population;
  Treasures& treasures;
  Admirals& admirals;
};

}  // namespace saltmere

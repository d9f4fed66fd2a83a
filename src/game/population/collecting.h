// How ships take treasure: sparkles in passing, and the rest by lying beside it for a moment.
#pragma once

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"
#include "platform/core/signal.h"
#include "platform/net/wire.h"

namespace saltmere {

class Population;
class ShipCombat;
class Treasure;
class Treasures;
struct ShipServices;

class Collecting {
 public:
  Collecting(ServerContext& server, ShipServices& rules, Treasures& treasures, Population& population);

  // Each frame, in this order, once the ship has moved.
  void CheckTreasures(ShipCombat& ship);
  void CheckPendingChest(ShipCombat& ship);

  // True once, when the ship has stayed beside that same treasure long enough. Null forgets the wait.
  bool ChestDwellDone(ShipCombat& ship, Treasure* treasure);

  // Each ignores treasure of another kind, and a ship that may not collect. None asks how far away it is.
  void ServerCollectGift(ShipCombat& ship, Treasure& gift);
  void ServerCollectPickup(ShipCombat& ship, Treasure& pickup);
  void ServerTryOpenChest(ShipCombat& ship, Treasure& chest);
  // Whichever of the three applies.
  void Take(ShipCombat& ship, Treasure& treasure);

  // Before the sparkle's loot is granted.
  Signal<ShipCombat&> sparkleCollected;

 private:
  Refusal GoToChest(ShipCombat& ship, NetId id);
  void AimAtNearChest(ShipCombat& ship, Vec3& clicked);
  void Consume(Treasure& treasure);

  ServerContext& server;
  ShipServices& rules;
  Treasures& treasures;
  Population& population;
};

}  // namespace saltmere

// Takes the economy document to the players a few at a time, so that a save on a full server, which every
// player must hear of, never asks the links to hold a copy for each at once.
#pragma once

#include <cstddef>
#include <vector>

#include "game/ship/server_context.h"
#include "platform/core/object.h"

namespace saltmere {

class ShipCombat;

class EconomyCopies {
 public:
  // What one frame hands the links, unless a single copy is larger; and never past a quarter of what the
  // links together may hold unsent, so that a frame of copies leaves room for the rest of the game.
  static constexpr size_t MostBytesAFrame = size_t{4} << 20;

  explicit EconomyCopies(ServerContext& server) : server(server) {}

  // The player gets the document that is in force when its turn comes; one already waiting keeps its place.
  void Send(ShipCombat& ship);
  // Every player: the one who saved it first, then the rest in the order of their ships.
  void BroadcastEconomy(ShipCombat& first);
  // Once a frame. A player who has not yet taken its last copy is passed over, and keeps its place.
  void Tick();

 private:
  ServerContext& server;
  std::vector<Handle<ShipCombat>> waiting;
};

}  // namespace saltmere

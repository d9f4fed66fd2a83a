// Fires at a ship's attack target whenever range, reload and ammunition allow, and lands the shots.
#pragma once

#include <cstdint>

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;
class Targetable;
struct Hit;
struct ShipServices;

class Gunnery {
 public:
  Gunnery(ServerContext& server, ShipServices& rules) : server(server), rules(rules) {}

  void ServerFireLoop(ShipCombat& ship);
  void ServerFaceBroadside(ShipCombat& ship);

 private:
  void Fire(ShipCombat& ship, Targetable& target, int ammo, int fired);
  Hit RollShot(ShipCombat& ship, const Targetable& target, int ammo, int fired);
  int RollSalvo(ShipCombat& ship, int ammo, int fired);
  void HitAfterFlight(ShipCombat& ship, Targetable& target, float flightTime, const Hit& hit);

  ServerContext& server;
  ShipServices& rules;
};

// Of each ball fired from that cannon.
int ElitePointsPerBall(int ammo, bool iceCannon);
// Each candle adds a tenth, and the sum is rounded up.
int64_t CandleEp(int64_t points, int candles);

}  // namespace saltmere

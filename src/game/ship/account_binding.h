// The bridge between a saved account and its live ship, which hold the same player in two forms.
#pragma once

#include <vector>

#include "game/ship/server_context.h"

namespace saltmere {

class EconomyCopies;
class ShipCombat;
struct PlayerAccount;

class AccountBinding {
 public:
  AccountBinding(ServerContext& server, EconomyCopies& economyCopies)
      : server(server), economyCopies(economyCopies) {}

  // Copies the ship's account into the ship, mending every value that is out of range.
  void ServerApplyAccount(ShipCombat& ship);
  // What every client keeps: the island owners, the economy document and the PvP modes.
  void SendSharedData(ShipCombat& ship);
  void ServerRefreshApLimit(ShipCombat& ship);

 private:
  ServerContext& server;
  EconomyCopies& economyCopies;
};

// Copies the ship into its account, and writes no file.
void ServerCaptureAccount(ShipCombat& ship);

// After a change of design or fittings: sets the hit points, and stores what no longer fits in the depot.
void ServerRefreshStats(ShipCombat& ship);

// Exactly that many counts, none of them negative.
std::vector<int> Sanitize(std::vector<int> counts, int length);

// An account that has never sailed holds nothing yet; this gives it what its first ship would start with.
void EnsureHoldings(PlayerAccount& account);

// What a sunk ship comes back with.
int RespawnHp(const ShipCombat& ship);

}  // namespace saltmere

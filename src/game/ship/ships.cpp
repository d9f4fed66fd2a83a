/*
 * Keeps each player's ship in three places: the roster of ships, the roster of targets, and a map
 * from account id to a handle. Launching fills all three. Saving first copies the ship's state
 * into its account and then hands the account to the store.
 */
#include "game/ship/ships.h"

#include "game/account/account_store.h"
#include "game/ship/account_binding.h"
#include "game/ship/player_target.h"
#include "platform/net/net_server.h"

namespace saltmere {

// An entry can outlast its ship, as UpdateOfflineShips leaves the map alone; so the handle has the
// last word, not the entry.
ShipCombat* Ships::LiveShip(int accountId) const {
  const auto found = byAccount.find(accountId);
  return found == byAccount.end() ? nullptr : found->second.Get();
}

ShipCombat* Ships::Of(const Connection& connection) {
  return connection.Player() ? &static_cast<PlayerTarget*>(connection.Player())->combat : nullptr;
}

ShipCombat& Ships::Launch(PlayerAccount& account, const GameData& data) {
  PlayerTarget& player = net.Spawn<PlayerTarget>(data);
  // Set before the ship is enlisted, because saving any ship in the roster dereferences its
  // account.
  player.combat.account = &account;
  ships.Add(player.combat);
  targets.Add(player);
  byAccount[account.id] = player.combat;
  return player.combat;
}

void Ships::AddTarget(Targetable& target) {
  // Copied once, so `maxHp` must be final by now.
  target.hp = target.maxHp;
  targets.Add(target);
}

void Ships::Announce(const std::string& text) const {
  for (ShipCombat& ship : ships) {
    ship.TargetToast(text);
    ship.ServerLog(text);
  }
}

void Ships::CaptureAndSave(ShipCombat& ship, SaveFolder::Outcome outcome) {
  ServerCaptureAccount(ship);
  accounts.Save(*ship.account, std::move(outcome));
}

// Without a live ship the account is saved as it stands.
void Ships::CaptureAndSave(PlayerAccount& account, SaveFolder::Outcome outcome) {
  if (ShipCombat* ship = LiveShip(account.id)) ServerCaptureAccount(*ship);
  accounts.Save(account, std::move(outcome));
}

void Ships::SaveAllPlayers() {
  for (ShipCombat& ship : ships) CaptureAndSave(ship);
}

void Ships::UpdateOfflineShips() {
  for (ShipCombat& ship : ships) {
    if (ship.HasOwner() || ship.autopilotOn) continue;
    // Must precede the removal, which takes the ship's state with it.
    CaptureAndSave(ship);
    net.Destroy(ship.Whole());
  }
}

void Ships::RemoveOfflineShip(int accountId) {
  // Looked up before the entry is erased, or the ship could no longer be found.
  ShipCombat* ship = LiveShip(accountId);
  byAccount.erase(accountId);
  if (ship && !ship->HasOwner()) net.Destroy(ship->Whole());
}

void Ships::RekeyOfflineShip(int oldId, int newId) {
  ShipCombat* ship = LiveShip(oldId);
  if (!ship) return;
  byAccount.erase(oldId);
  byAccount[newId] = ship;
  ship->playerId = newId;
}

}  // namespace saltmere

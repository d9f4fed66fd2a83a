/*
 * Serves the command with which players rename themselves, and works out how long they still have
 * to wait. The account store decides on the name; after that the account, the live ship, the
 * listeners and the client are told, in that order.
 */
#include "game/progress/renaming.h"

#include "game/account/account_store.h"
#include "game/progress/protocol.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"

namespace saltmere {
namespace {

Refusal ChangeUsername(ServerContext& server, ShipCombat& ship, const std::string& newName) {
  if (RenameWaitSeconds(ship) > 0) return "Kullanıcı adını 24 saatte bir değiştirebilirsin.";
  PlayerAccount& account = *ship.account;
  const std::string oldName = account.username;
  if (auto refusal = server.accounts.Rename(&account, newName)) return refusal;

  // Set only after the store has accepted the name, so a refused one costs no waiting time.
  // ServerCaptureAccount copies neither name nor time back, hence both are kept on account and
  // ship alike.
  account.nameChangedAt = server.clock.UtcNow();
  ship.nameChangedAt = account.nameChangedAt;
  ship.playerName = account.username;
  ship.ServerLog(fmt::format("Kullanıcı adı değişti: {} → {}", oldName, account.username));
  // One frame, one batch: the account, and every store that knows the name.
  server.ships.CaptureAndSave(ship);
  server.events.accountRenamed(account.id, account.username);

  ship.TargetToast("Kullanıcı adın artık " + account.username);
  ship.Send(TargetRenamedRpc, oldName, account.username);
  return {};
}

}  // namespace

void ServeRenaming(ServerContext& server) {
  OnCommand(server, CmdChangeUsername, [&server](ShipCombat& ship, const std::string& newName) {
    return ChangeUsername(server, ship, newName);
  });
}

// With a cooldown of 24 hours, a change 20 hours ago leaves 86,400 - 72,000 = 14,400 seconds.
double RenameWaitSeconds(const ShipCombat& ship) {
  if (ship.nameChangedAt <= 0) return 0;
  const double passed = static_cast<double>(ship.UtcNow() - ship.nameChangedAt) / TicksPerSecond;
  return std::max(0.0, RenameCooldownHours * 3600 - passed);
}

}  // namespace saltmere

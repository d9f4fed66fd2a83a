/*
 * Lets staff read and set how many autopilot minutes a day players get, for everyone or for one
 * account, and clear what one account has used today. An account whose own figure is below 0
 * follows the server-wide one. A change goes to the account or the configuration first and then to
 * the ships in the game, and the admin is answered once the outcome of the save is known.
 */
#include "game/admin/allowance_commands.h"

#include "game/account/account_store.h"
#include "game/account/server_config.h"
#include "game/admin/protocol.h"
#include "game/admin/replies.h"
#include "game/autopilot/allowance.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_services.h"
#include "game/ship/ships.h"
#include "platform/core/format.h"

namespace saltmere {

AllowanceCommands::AllowanceCommands(ShipServices& rules) : server(rules.server), binding(rules.binding) {
  OnCommand(server, CmdAdminApInfo, this, &AllowanceCommands::SendInfo);
  OnCommand(server, CmdAdminSetApAll, this, &AllowanceCommands::SetForAll);
  OnCommand(server, CmdAdminSetApPlayer, this, &AllowanceCommands::SetForPlayer);
  OnCommand(server, CmdAdminResetApUsed, this, &AllowanceCommands::ResetUsed);
}

void AllowanceCommands::SendInfo(ShipCombat& admin) const {
  admin.Send(TargetAdminApInfo, server.config.ApBaseMinutes());
}

void AllowanceCommands::SetForAll(ShipCombat& admin, int minutes) {
  int following = 0;
  // A ship whose account has a limit of its own, 0 included, does not follow the server-wide
  // figure. Of three ships with apMinutes -1, 0 and 90, one is counted.
  for (const ShipCombat& ship : server.ships.AllShips()) following += ship.account->apMinutes < 0;
  const std::string done = fmt::format(
      "✔ Herkesin günlük Yardımcı Kaptan hakkı: {} (oyundaki {} oyuncuya uygulandı; VIP'ler +4 sa)",
      FormatAllowance(Clamp(minutes, 0, ServerConfig::MaxApMinutes)), following);

  server.config.SetApBaseMinutes(minutes, ConfirmOnceSaved(admin, done));
  for (ShipCombat& ship : server.ships.AllShips()) binding.ServerRefreshApLimit(ship);
  SendInfo(admin);
}

void AllowanceCommands::SetForPlayer(ShipCombat& admin, int id, int minutes) {
  PlayerAccount* account = AccountFor(admin, server.accounts, id);
  if (!account) return;

  // -1 marks an account that follows the server, so every negative request ends there: -5 becomes
  // -1, while 0 stays 0 and is a limit of its own.
  account->apMinutes = Clamp(minutes, -1, ServerConfig::MaxApMinutes);
  if (ShipCombat* ship = server.ships.LiveShip(id)) binding.ServerRefreshApLimit(*ship);
  const std::string allowance =
      minutes < 0 ? fmt::format("sunucu geneli ({})", FormatAllowance(server.config.ApBaseMinutes()))
                  : FormatAllowance(account->apMinutes);
  const std::string done = fmt::format("✔ {}: günlük Yardımcı Kaptan hakkı {}", account->username, allowance);
  server.ships.CaptureAndSave(*account, ConfirmOnceSaved(admin, done));
  SendAccount(admin, server.ships, *account);
}

void AllowanceCommands::ResetUsed(ShipCombat& admin, int id) {
  PlayerAccount* account = server.accounts.GetById(id);
  // An unknown id ends here without a reply, unlike in SetForPlayer, while a blocked sub-admin has
  // already been answered by SubAdminBlocked.
  if (SubAdminBlocked(admin, server.accounts, id) || !account) return;

  account->apUsedToday = 0;
  // The ship keeps a count of its own, so clearing the account alone would not reach a player who
  // is in the game.
  if (ShipCombat* ship = server.ships.LiveShip(id)) ship->SetApUsed(0);
  const std::string done =
      fmt::format("✔ {}: bugünkü Yardımcı Kaptan kullanımı sıfırlandı.", account->username);
  server.ships.CaptureAndSave(*account, ConfirmOnceSaved(admin, done));
  SendAccount(admin, server.ships, *account);
}

}  // namespace saltmere

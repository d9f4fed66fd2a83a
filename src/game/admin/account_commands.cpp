/*
 * Runs the administrators' commands that load or change one account. The setters find the record,
 * write it, repeat the value on the player's ship if one is live, and leave saving, confirming and
 * resending to SaveAndShow or SaveAndRefresh. Apply instead merges a whole edited form into the
 * record. AdminState remembers which account a panel shows: Load sets it, and the handlers
 * connected here correct it when that account gets another id or is deleted.
 */
#include "game/admin/account_commands.h"

#include "game/account/account_store.h"
#include "game/account/mailer.h"
#include "game/admin/account_merge.h"
#include "game/admin/protocol.h"
#include "game/admin/replies.h"
#include "game/data/calendar.h"
#include "game/ship/notices.h"
#include "game/ship/rewards.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/ship_services.h"
#include "game/ship/ships.h"
#include "game/social/moderation.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// Limits one grant, not the total: repeated grants can add up to more.
constexpr int MaxVipDays = 3650;

}  // namespace

// The handlers registered here keep `this`, so the object must stay in place for as long as they
// can be called.
AccountCommands::AccountCommands(ShipServices& rules, Moderation& moderation)
    : server(rules.server), binding(rules.binding) {
  OnCommand(server, CmdAdminLoad, this, &AccountCommands::Load);
  OnCommand(server, CmdAdminApply, this, &AccountCommands::Apply);
  OnCommand(server, CmdAdminGiveVip, this, &AccountCommands::GiveVip);
  OnCommand(server, CmdAdminSetSubAdmin, this, &AccountCommands::SetSubAdmin);
  OnCommand(server, CmdAdminSetEmail, this, &AccountCommands::SetEmail);
  OnCommand(server, CmdAdminSetHidden, this, &AccountCommands::SetHidden);
  OnCommand(server, CmdAdminSetFullSight, this, &AccountCommands::SetFullSight);
  OnCommand(server, CmdAdminSetBadge, this, &AccountCommands::SetBadge);
  // Bans are changed in Moderation, not here, so its signal is what brings them to a panel that
  // shows the account.
  moderation.bansChanged.Connect(std::bind_front(&AccountCommands::ReloadIfLoaded, this));

  // When account 12 becomes 40, a panel that showed 12 now follows 40. Without this,
  // ReloadIfLoaded would compare with an id that is gone.
  const auto follow = [this](int oldId, int newId) {
    for (ShipCombat& ship : server.ships.AllShips()) {
      int& loaded = ship.State<AdminState>().adminLastLoaded;
      if (loaded == oldId) loaded = newId;
    }
  };
  server.events.accountRekeyed.Connect(follow);
  // Deletion is treated as a move to the default, -1, which stands for no account loaded.
  server.events.accountDeleted.Connect([follow](int id) { follow(id, AdminState{}.adminLastLoaded); });
}

void AccountCommands::Load(ShipCombat& admin, int id) {
  if (SubAdminBlocked(admin, server.accounts, id)) return;
  // Set after the check, so a refused sub-administrator keeps the earlier account, but before the
  // lookup, so the id is remembered even when no account is found.
  admin.State<AdminState>().adminLastLoaded = id;
  if (const PlayerAccount* account = AccountFor(admin, server.accounts, id))
    SendAccount(admin, server.ships, *account);
}

// Merges three states: the form as loaded, the form as edited, and the record as it is now. With
// gold loaded as 100 and now 130, an edit to 150 gives 150, while an untouched 100 leaves the 130
// that the game has reached since.
void AccountCommands::Apply(ShipCombat& admin, const JsonText& json, const JsonText& origJson) {
  // One reading of the clock serves the merge and the confirmation. A sub-administrator's change
  // of VIP time is passed over by the merge.
  AccountEdit edit{.mayChangeVip = admin.isAdmin, .utcNow = admin.UtcNow()};
  if (FromJson(json.text, edit.edited) || FromJson(origJson.text, edit.loaded)) return;
  const int id = edit.edited.id;
  // Two different ids would make every difference between two players look like an edit.
  if (id != edit.loaded.id || SubAdminBlocked(admin, server.accounts, id)) return;
  PlayerAccount* account = server.accounts.GetById(id);
  if (!account) return Refuse(admin, fmt::format("ID {} bulunamadı, kaydedilmedi.", id));

  ShipCombat* ship = server.ships.LiveShip(id);
  // The live ship may be ahead of the record, so its state is taken over before the merge.
  // Otherwise applying the record below would set the ship back to older values.
  if (ship) ServerCaptureAccount(*ship);
  // What the merge mends in passing, a design written back to the starter among it, would otherwise reach
  // the disk with the account's next save, after the administrator was told that nothing changed.
  const PlayerAccount before = *account;
  const int changes = MergeAccount(*account, edit);
  if (changes == 0) {
    *account = before;
    // The panel is sent the account even so, since the values it shows may have changed during
    // play.
    Refuse(admin, "Değişiklik yok: hiçbir alan değiştirilmedi.");
    return SendAccount(admin, server.ships, *account);
  }
  if (ship) binding.ServerApplyAccount(*ship);
  SaveAndShow(
      admin, *account,
      fmt::format("✔ {} (ID {}): {} alan kaydedildi{}.  [{}]", account->username, id, changes,
                  ship ? " ve oyunda uygulandı" : "", FormatDate(ToGameTime(edit.utcNow), "HH:mm:ss")));
}

void AccountCommands::GiveVip(ShipCombat& admin, int id, int days) {
  PlayerAccount* account = AccountFor(admin, server.accounts, id);
  if (!account) return;
  // 0 or a negative number becomes 1 day, and 5000 becomes 3650, so this command cannot shorten a
  // VIP time.
  days = Clamp(days, 1, MaxVipDays);
  if (ShipCombat* ship = server.ships.LiveShip(id)) {
    // For a live player the ship is changed first and then captured, so that the record already
    // holds the new end when the confirmation below reads it.
    ServerGrantVip(*ship, days, true);
    ServerCaptureAccount(*ship);
  } else {
    account->vipUntil = ExtendVip(account->vipUntil, admin.UtcNow(), days);
  }
  SaveAndShow(admin, *account,
              fmt::format("✔ {}: VIP +{} gün (bitiş {})", account->username, days,
                          VipText(account->vipUntil, admin.UtcNow())));
}

void AccountCommands::SetSubAdmin(ShipCombat& admin, int id, bool value) {
  PlayerAccount* account = AccountFor(admin, server.accounts, id);
  if (!account) return;
  if (account->isAdmin) return Refuse(admin, "ADMIN zaten tam yetkili.");
  account->isSubAdmin = value;
  if (ShipCombat* ship = server.ships.LiveShip(id)) ship->isSubAdmin = value;
  SaveAndShow(admin, *account,
              fmt::format("✔ {} {}.", account->username,
                          value ? "yardımcı admin yapıldı" : "artık yardımcı admin değil"));
}

void AccountCommands::SetEmail(ShipCombat& admin, int id, const std::string& typed) {
  PlayerAccount* account = AccountFor(admin, server.accounts, id);
  if (!account) return;
  const std::string email = Trim(typed);
  // An empty address is let through, because it deletes the stored one.
  if (!email.empty() && !Mailer::ValidEmail(email)) return Refuse(admin, "Geçerli bir e-posta adresi yaz.");
  // Finding the account itself is no conflict, so its own address may be entered again.
  if (const PlayerAccount* holder = server.accounts.GetByEmail(email); holder && holder != account)
    return Refuse(admin,
                  fmt::format("Bu e-posta {} (ID {}) hesabında kayıtlı.", holder->username, holder->id));

  account->email = email;
  // The ship is given the masked form, not the address.
  if (ShipCombat* ship = server.ships.LiveShip(id)) ship->emailMasked = MaskEmail(email);
  SaveAndShow(admin, *account,
              email.empty() ? fmt::format("✔ {} e-postası silindi.", account->username)
                            : fmt::format("✔ {} e-postası: {}", account->username, email));
}

void AccountCommands::SetHidden(ShipCombat& admin, int id, bool value) {
  PlayerAccount* account = AccountFor(admin, server.accounts, id);
  if (!account) return;
  account->hidden = value;
  if (ShipCombat* ship = server.ships.LiveShip(id)) {
    ship->hidden = value;
    // Runs after the flag is set, and just for hiding; becoming visible stops no fight.
    if (value) EndFightsOf(*ship);
  }
  const char* toOneself = value ? "Görünmez oldun." : "Görünür oldun.";
  SaveAndRefresh(admin, *account,
                 id == admin.playerId
                     ? toOneself
                     : fmt::format("ID {} {}.", id, value ? "görünmez yapıldı" : "görünür yapıldı"));
}

// Administrators see the hidden, and fight on.
void AccountCommands::EndFightsOf(ShipCombat& hidden) {
  // Stops the hidden ship's own attack and those aimed at it. A ship with the admin panel is
  // passed over, even when it is the hidden one.
  for (ShipCombat& ship : server.ships.AllShips()) {
    if (!ship.HasAdminPanel() && (&ship == &hidden || ship.attackTarget.Is(hidden.AsTarget())))
      ship.StopAttack();
  }
}

void AccountCommands::SetFullSight(ShipCombat& admin, int id, bool value) {
  PlayerAccount* account = AccountFor(admin, server.accounts, id);
  if (!account) return;
  account->fullSight = value;
  if (ShipCombat* ship = server.ships.LiveShip(id)) ship->fullSight = value;
  SaveAndRefresh(admin, *account,
                 fmt::format("✔ ID {}: görüş alanı {}", id, value ? "açıldı (sınırsız)" : "normale döndü"));
}

void AccountCommands::SetBadge(ShipCombat& admin, int id, bool show) {
  PlayerAccount* account = AccountFor(admin, server.accounts, id);
  if (!account) return;
  // The record and the ship hold opposite senses: showing the badge stores hideAdminBadge as false
  // and sets adminBadge to true.
  account->hideAdminBadge = !show;
  if (ShipCombat* ship = server.ships.LiveShip(id)) ship->adminBadge = show;
  SaveAndRefresh(admin, *account,
                 fmt::format("✔ ID {}: rütbe ikonu {}", id, show ? "gösteriliyor" : "gizlendi"));
}

// The text goes along with the save as its outcome handler, while the panel is sent the account
// right away, whichever one it showed before.
void AccountCommands::SaveAndShow(ShipCombat& admin, PlayerAccount& account, std::string done) {
  server.ships.CaptureAndSave(account, ConfirmOnceSaved(admin, std::move(done)));
  SendAccount(admin, server.ships, account);
}

// For switches that may concern an account other than the one on the panel: with 12 shown, a
// change to 40 is confirmed but 12 stays in view.
void AccountCommands::SaveAndRefresh(ShipCombat& admin, PlayerAccount& account, std::string done) {
  server.ships.CaptureAndSave(account, ConfirmOnceSaved(admin, std::move(done)));
  ReloadIfLoaded(admin, account.id);
}

// Compares with this administrator's panel alone; others that show the same account are not sent
// it. The id may no longer have a record, in which case nothing is sent.
void AccountCommands::ReloadIfLoaded(ShipCombat& admin, int id) {
  const PlayerAccount* account = server.accounts.GetById(id);
  if (account && id == admin.State<AdminState>().adminLastLoaded) SendAccount(admin, server.ships, *account);
}

}  // namespace saltmere

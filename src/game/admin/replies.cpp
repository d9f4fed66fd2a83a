/*
 * Answers staff commands with status texts and account records, and checks whether an account may
 * be edited. The checks send their own refusal, so a caller that gets nullptr or true has only to
 * return.
 */
#include "game/admin/replies.h"

#include "game/account/account_store.h"
#include "game/admin/protocol.h"
#include "game/ship/account_binding.h"
#include "game/ship/ships.h"
#include "platform/core/format.h"

namespace saltmere {

void Confirm(const ShipCombat& admin, const std::string& text) { admin.Send(TargetAdminStatus, text, true); }
void Refuse(const ShipCombat& admin, const std::string& text) { admin.Send(TargetAdminStatus, text, false); }

SaveFolder::Outcome ConfirmOnceSaved(ShipCombat& admin, std::string text, std::string note) {
  // The save may end after the admin has left, so a handle is kept and tested, and the closure
  // owns its texts because it outlives this call.
  return [asker = Handle<ShipCombat>(admin), text = std::move(text),
          note = std::move(note)](const Refusal& failure) {
    if (!asker) return;
    if (!failure) return Confirm(*asker, text + note);
    Refuse(*asker, "Değişiklik uygulandı ama diske kaydedilemedi; sunucu yeniden deneyecek." + note);
  };
}

void SendAccount(const ShipCombat& admin, const Ships& ships, const PlayerAccount& account) {
  ShipCombat* ship = ships.LiveShip(account.id);
  // Must precede the copy, so that the record sent includes what the ship has changed since the
  // last capture.
  if (ship) ServerCaptureAccount(*ship);
  PlayerAccount copy = account.PublicCopy();
  // Filled in on the copy, which leaves the stored account as it is.
  EnsureHoldings(copy);
  admin.Send(TargetAdminData, {ToJson(copy)}, ship != nullptr);
}

PlayerAccount* AccountFor(const ShipCombat& admin, const AccountStore& accounts, int id) {
  if (SubAdminBlocked(admin, accounts, id)) return nullptr;
  PlayerAccount* account = accounts.GetById(id);
  if (!account) Refuse(admin, fmt::format("ID {} bulunamadı.", id));
  return account;
}

bool SubAdminBlocked(const ShipCombat& admin, const AccountStore& accounts, int id) {
  const PlayerAccount* account = accounts.GetById(id);
  // The id is tested apart from the record, so AdminId is barred even when no account is found
  // under it. Sub-admins may edit one another, since only isAdmin counts.
  if (admin.isAdmin || (id != AccountStore::AdminId && !(account && account->isAdmin))) return false;
  Refuse(admin, "Yardımcı admin ADMIN hesabını düzenleyemez.");
  return true;
}

}  // namespace saltmere

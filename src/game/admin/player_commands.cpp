/*
 * Serves the staff's list of all accounts, and lets them change an account's id, delete it or jump
 * to its ship. A new id or a deletion goes first to the account store, which can refuse it, and
 * only then out as an event. The cached list and the bot watch are kept right by those events, so
 * code that rekeys or deletes an account must raise them.
 */
#include "game/admin/player_commands.h"

#include "game/account/account_store.h"
#include "game/account/bot_watch.h"
#include "game/admin/account_commands.h"
#include "game/admin/player_rows.h"
#include "game/admin/protocol.h"
#include "game/admin/replies.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/ship_services.h"
#include "game/ship/ships.h"
#include "game/social/moderation.h"
#include "game/world/map_data.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

// The places that a visitor tries lie on three rings around the ship.
constexpr int PlacesPerRing = 8;
constexpr float RingRadii[] = {6, 9, 12};
// The angle runs on from ring to ring: place 7 lies at 259 degrees on the first ring, place 8 at
// 296 on the second. As 37 and 360 share no factor, no two of the 24 places lie in the same
// direction.
constexpr float DegreesPerPlace = 37;

}  // namespace

PlayerCommands::PlayerCommands(ShipServices& rules) : server(rules.server), travel(rules.travel) {
  OnCommand(server, CmdAdminPlayers, this, &PlayerCommands::SendPlayers);
  OnCommand(server, CmdAdminChangeId, this, &PlayerCommands::ChangeId);
  OnCommand(server, CmdAdminDeletePlayer, this, &PlayerCommands::DeletePlayer);
  OnCommand(server, CmdAdminTeleportTo, this, &PlayerCommands::TeleportTo);
  // The handlers only mark the rows; the next request rebuilds them, so a burst of changes costs
  // one rebuild.
  server.events.accountRenamed.Connect([this](int, const std::string&) { rows.stale = true; });
  server.events.accountRekeyed.Connect([this](int, int) { rows.stale = true; });
  server.events.accountDeleted.Connect([this](int) { rows.stale = true; });
  // The bot watch stands below the ships, and cannot listen for itself.
  server.events.accountRekeyed.Connect(std::bind_front(&BotWatch::Rekey, &server.botWatch));
  server.events.accountDeleted.Connect(std::bind_front(&BotWatch::Forget, &server.botWatch));
}

void PlayerCommands::SendPlayers(ShipCombat& admin) { admin.Send(TargetAdminPlayersRpc, {PlayerRows()}); }

const std::string& PlayerCommands::PlayerRows() {
  // With madeAt at 100, a request at 100.9 gets the kept text and one at 101 a new one. stale
  // starts out true, so the first request builds the list. The reference returned is to the cache
  // itself, whose text the next rebuild replaces.
  if (!rows.stale && server.clock.Time() - rows.madeAt < MaxRowsAge) return rows.json;
  rows.stale = false;
  rows.madeAt = server.clock.Time();
  const std::vector<PlayerAccount*> accounts = server.accounts.All();
  PlayerRowList list;
  list.items.reserve(accounts.size());
  for (const PlayerAccount* account : accounts) {
    const ShipCombat* ship = server.ships.LiveShip(account->id);
    // A live ship can be without an owner, so being online takes both.
    list.items.push_back(
        {account->id, account->username, ship && ship->HasOwner(), account->isAdmin, account->isSubAdmin});
  }
  rows.json = ToJson(list);
  return rows.json;
}

void PlayerCommands::ChangeId(ShipCombat& admin, int oldId, int newId) {
  PlayerAccount* account = AccountFor(admin, server.accounts, oldId);
  if (!account) return;
  if (const Refusal refusal = server.accounts.ChangeId(account, newId)) return Refuse(admin, *refusal);

  // Raised only after the store has accepted the new id, so the listeners never move their data
  // for a change that was refused.
  server.events.accountRekeyed(oldId, newId);
  // The panel is about to be sent this account under its new id, so the admin's last loaded id
  // moves with it.
  admin.State<AdminState>().adminLastLoaded = newId;
  server.ships.CaptureAndSave(
      *account, ConfirmOnceSaved(admin, fmt::format("✔ {}: ID {} → {}", account->username, oldId, newId)));
  SendAccount(admin, server.ships, *account);
}

void PlayerCommands::DeletePlayer(ShipCombat& admin, int id) {
  const PlayerAccount* account = AccountFor(admin, server.accounts, id);
  if (!account) return;
  // Worded before the deletion, because the name is read from the account, which cannot be relied
  // on once Delete has run.
  const std::string done = fmt::format("{0} (ID {1}) silindi. ID {1} artık boşta.", account->username, id);
  if (const Refusal refusal = server.accounts.Delete(id, ConfirmOnceSaved(admin, done)))
    return Refuse(admin, *refusal);

  // Comes before the event, so that the ship has already let go of the id when the listeners hear
  // of it.
  if (ShipCombat* ship = server.ships.LiveShip(id)) Dismiss(*ship);
  server.events.accountDeleted(id);
  admin.Send(TargetAdminPlayerDeletedRpc, id);
  SendPlayers(admin);
}

// It lingers only while its player reads why, and does nothing more under an id that may soon be another's.
void PlayerCommands::Dismiss(ShipCombat& ship) {
  ship.playerId = 0;
  ship.autopilotOn = false;
  travel.Disengage(ship);
  // Without an owner there is nobody to read the message or to be kicked.
  if (!ship.HasOwner()) return;
  ship.TargetToast("Hesabın yönetici tarafından silindi.");
  ship.Owner()->Silence();
  KickLater(server, *ship.Owner());
}

void PlayerCommands::TeleportTo(ShipCombat& admin, int id) {
  if (id == admin.playerId) return Refuse(admin, "Kendine ışınlanamazsın.");
  const ShipCombat* host = server.ships.LiveShip(id);
  if (!host) return Refuse(admin, fmt::format("ID {} oyunda değil.", id));
  // Refused only when all three hold. A full admin gets through, and so does a sub-admin whose
  // host is hidden but has no admin panel.
  if (!admin.isAdmin && host->hidden && host->HasAdminPanel())
    return Refuse(admin, "Bu oyuncuya ışınlanamazsın.");

  // Read before the move, since Map() gives the new map afterwards and the name is sent only when
  // the two differ.
  const int mapBefore = admin.Map();
  travel.Disengage(admin);
  ServerCancelTeleport(admin);
  admin.Whole().Teleport(WaterBeside(host->Position()), admin.Heading());
  if (admin.Map() != mapBefore) admin.Send(TargetMapChangedRpc, MapData::Get(admin.Map()).name);
  Confirm(admin, fmt::format("{} (ID {}) yanına ışınlandın.", *host->playerName, id));
}

Vec3 PlayerCommands::WaterBeside(Vec3 point) const {
  for (int i = 0; i < PlacesPerRing * Count(RingRadii); ++i) {
    const float angle = i * DegreesPerPlace * DegToRad;
    // The integer division picks the ring: places 0 to 7 lie at radius 6, 8 to 15 at 9 and 16 to
    // 23 at 12, so the nearest ring with water wins.
    const Vec3 place = point + Vec3(std::cos(angle), 0, std::sin(angle)) * RingRadii[i / PlacesPerRing];
    // Water across a map's border is passed over, as it would put the visitor on another map than
    // the host.
    if (server.maps.IsWater(place) && MapData::MapIndexAt(place) == MapData::MapIndexAt(point)) return place;
  }
  return point;
}

}  // namespace saltmere

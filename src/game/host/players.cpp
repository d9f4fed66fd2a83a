/*
 * Joins accounts, connections and ships by way of handlers that the constructor connects, so
 * nothing here is called directly. An admitted connection goes through Join, which takes back the
 * account's live ship or launches a new one, and then fires joined for either. A closed connection
 * goes through Leave, which saves the ship and may leave it sailing without an owner, for a later
 * Join to find. The authenticator's Online set is kept in step with rekeyed and deleted accounts.
 */
#include "game/host/players.h"

#include "game/account/account_store.h"
#include "game/account/authenticator.h"
#include "game/ship/ship_services.h"
#include "game/world/map_data.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

constexpr int WelcomeDelayFrames = 2;

// Any hue will do, but the floors on saturation (0.6) and value (0.7) keep a hull from coming out
// grey or dark.
Color RandomHullColor(Random& random) {
  return FromHsv({random.Value(), random.Range(0.6f, 0.9f), random.Range(0.7f, 1.0f)});
}

}  // namespace

Players::Players(ShipServices& rules, SaltmereAuthenticator& authenticator)
    : server(rules.server), rules(rules), authenticator(authenticator) {
  authenticator.admitted.Connect(
      [this](Connection& connection, PlayerAccount& account) { Join(connection, account); });
  server.net.disconnected.Connect([this](Connection& connection) { Leave(connection); });

  // The new id goes into Online only if the old one was there, so rekeying an account that is not
  // playing does not mark it as online.
  server.events.accountRekeyed.Connect([this](int oldId, int newId) {
    server.ships.RekeyOfflineShip(oldId, newId);
    if (this->authenticator.Online.erase(oldId)) this->authenticator.Online.insert(newId);
  });
  server.events.accountDeleted.Connect([this](int id) {
    server.ships.RemoveOfflineShip(id);
    this->authenticator.Online.erase(id);
  });
}

void Players::Join(Connection& connection, PlayerAccount& account) {
  ShipCombat* leftAtSea = server.ships.LiveShip(account.id);
  if (leftAtSea) Reattach(connection, *leftAtSea);
  ShipCombat& ship = leftAtSea ? *leftAtSea : Launch(connection, account);

  // Both paths have set the connection's player by now, so listeners find a ship with an owner.
  server.events.joined(ship);
  server.scheduler.AfterFrames(connection, WelcomeDelayFrames, [this, &connection] {
    // The ship is looked up again after the delay, since the connection may have none by then.
    if (ShipCombat* own = Ships::Of(connection)) server.events.welcomed(*own);
  });
}

// The ship is ahead of its account, so the account is not applied again.
void Players::Reattach(Connection& connection, ShipCombat& ship) {
  server.net.SetPlayer(connection, ship.Whole());
  rules.binding.SendSharedData(ship);
  ship.TargetToast("Tekrar hoş geldin! Yardımcı Kaptan sen yokken çalışmaya devam etti.");
}

ShipCombat& Players::Launch(Connection& connection, PlayerAccount& account) {
  ShipCombat& ship = server.ships.Launch(account, server.data);
  server.net.SetPlayer(connection, ship.Whole());
  ship.controller.shipColor = RandomHullColor(server.random);
  rules.binding.ServerApplyAccount(ship);

  rules.travel.PlaceAtRandom(ship, 0);
  if (MayResumeWhereSaved(ship)) ship.Whole().SetPosition({account.x, 0, account.z});
  return ship;
}

// The order of the tests matters: a saved map of -1 or of MapCount fails the range check before it
// can reach MapData::Get.
bool Players::MayResumeWhereSaved(const ShipCombat& ship) const {
  const int map = ship.account->map;
  const Vec3 saved{ship.account->x, 0, ship.account->z};
  return map >= 0 && map < MapData::MapCount && ship.CanEnterMap(map) && MapData::Get(map).Contains(saved) &&
         server.maps.IsWater(saved);
}

void Players::Leave(Connection& connection) {
  ShipCombat* ship = Ships::Of(connection);
  if (!ship) return;
  const PlayerAccount& account = *ship->account;
  Log::Info("Saltmere: baglanti koptu {} (ID {}) {}", account.username, account.id,
            FormatDate(server.clock.UtcNow(), "HH:mm:ss"));
  // Its id may belong to another by now.
  if (server.accounts.IsDeleted(account)) return;

  server.ships.CaptureAndSave(*ship);
  // Comes before the return below, so that the account counts as offline even while its ship sails
  // on.
  authenticator.Online.erase(account.id);
  if (!ship->autopilotOn || ship->IsSunk() || connection.IsLocal()) return;
  server.net.DetachPlayer(connection);
  Log::Info("Saltmere: {} cikti, Yardimci Kaptan gemiyi yonetmeye devam ediyor.", account.username);
}

}  // namespace saltmere

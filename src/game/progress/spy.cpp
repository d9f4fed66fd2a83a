/*
 * Answers a lookup by account id with the name, map and coordinates of that player's live ship, or
 * with the reason why there is nothing to show.
 */
#include "game/progress/spy.h"

#include "game/account/account_store.h"
#include "game/progress/protocol.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ships.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

struct SpyState {
  Interval lookups{0.5};
};

void LookUp(ServerContext& server, ShipCombat& asker, int id) {
  // Each asker has an interval of their own; a lookup that comes too early gets no answer at all.
  if (!asker.State<SpyState>().lookups.Due(server.clock.Time())) return;
  const PlayerAccount* account = server.accounts.GetById(id);
  if (!account) return asker.Send(TargetSpyResultRpc, false, "", "", "", "Böyle bir oyuncu yok.");

  const ShipCombat* ship = server.ships.LiveShip(id);
  // A hidden ship gets the same answer as an absent one, so the asker cannot tell them apart.
  if (!ship || ship->IsHiddenFrom(asker)) {
    return asker.Send(TargetSpyResultRpc, false, account->username, "", "", "Oyunda değil");
  }
  asker.Send(TargetSpyResultRpc, true, account->username, MapData::Get(ship->Map()).name,
             MapData::CoordLabel(ship->Position()), ship->IsSunk() ? "Batık" : "");
}

}  // namespace

void ServeSpy(ServerContext& server) {
  OnCommand(server, CmdSpyLookup, [&server](ShipCombat& asker, int id) { LookUp(server, asker, id); });
}

}  // namespace saltmere

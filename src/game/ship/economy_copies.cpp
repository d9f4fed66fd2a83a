/*
 * Queues handles to ships and not the text, so several saves in a row cost a waiting player one
 * copy. Tick works through the queue from the front within a byte budget and rebuilds it from
 * those it had to pass over.
 */
#include "game/ship/economy_copies.h"

#include <algorithm>

#include "game/data/economy_store.h"
#include "game/ship/protocol.h"
#include "game/ship/ship_combat.h"
#include "game/ship/ships.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

constexpr size_t UnsentShare = 4;

const std::string& CopyFor(const ShipCombat& ship, const EconomyStore& economy) {
  return ship.isAdmin ? economy.ToJson() : economy.ToClientJson();
}

}  // namespace

void EconomyCopies::Send(ShipCombat& ship) {
  if (std::ranges::find(waiting, Handle<ShipCombat>(ship)) == waiting.end()) waiting.emplace_back(ship);
}

// Everyone is in it, so it is made afresh, at no search for each.
void EconomyCopies::BroadcastEconomy(ShipCombat& first) {
  waiting.clear();
  waiting.emplace_back(first);
  for (ShipCombat& ship : server.ships.AllShips()) {
    if (&ship != &first && ship.HasOwner()) waiting.emplace_back(ship);
  }
}

void EconomyCopies::Tick() {
  const size_t budget = std::min(MostBytesAFrame, server.net.UnsentLimit() / UnsentShare);
  size_t sent = 0;
  std::vector<Handle<ShipCombat>> kept;
  for (const Handle<ShipCombat>& reader : waiting) {
    ShipCombat* ship = reader.Get();
    // A ship that is gone or has lost its player leaves the queue here.
    if (!ship || !ship->HasOwner()) continue;
    const std::string& copy = CopyFor(*ship, server.economy);
    // The first copy goes whatever its size, or one above the budget would wait forever. With 4
    // MiB and copies of 1.5 MiB, two go and the third, which would make 4.5, waits.
    const bool fits = sent == 0 || sent + copy.size() <= budget;
    if (!fits || !ship->TakesView(TargetEconomyRpc)) {
      kept.push_back(reader);
      continue;
    }
    ship->Send(TargetEconomyRpc, {copy});
    sent += copy.size();
  }
  waiting = std::move(kept);
}

}  // namespace saltmere

/*
 * Turns a throw of bottles into loot. PerformMojoRitual checks pace, price and table before it
 * takes anything, then PickTotals makes the picks and GiveTotals hands out one sum for each entry,
 * however many bottles were thrown. RollFor decides both what an entry could yield and what it
 * pays, so the check beforehand and the payout follow the same rules.
 */
#include "game/trade/mojo_ritual.h"

#include <algorithm>

#include "game/data/loot_tables.h"
#include "game/ship/rewards.h"
#include "game/ship/ship_commands.h"
#include "game/trade/cauldron.h"
#include "game/trade/protocol.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

using LootDB::Entry;

struct CauldronThrower {
  Interval pace{0.4};
};

// What the ship gets for an entry whose picks came to this total; an amount below 1 is nothing.
LootDB::Roll RollFor(const ShipCombat& ship, const Entry& entry, int64_t total) {
  if (total < 1 || !LootDB::ItemExists(entry.type, entry.id)) return {};
  if (entry.type != LootType::Design) return {entry.type, entry.id, NarrowToInt(total)};
  // A design that is already owned turns into pearls, the entry's maximum once, however often it
  // was picked. A new design is likewise given once.
  if (ship.OwnsDesign(entry.id)) return {LootType::Pearl, 0, entry.max, true};
  return {LootType::Design, entry.id, 1};
}

bool CanYield(const ShipCombat& ship, const Entry& entry) {
  // The most that one pick could bring; if RollFor makes nothing of that, the entry cannot pay at
  // all.
  const int best = entry.type == LootType::Design ? 1 : std::max(entry.min, entry.max);
  return entry.chance > 0 && RollFor(ship, entry, best).amount > 0;
}

// One total for each entry.
std::vector<int64_t> PickTotals(const LootDB::Table& table, Random& random, int picks) {
  std::vector<int64_t> totals(table.entries.size());
  for (int pick = 0; pick < picks; ++pick) {
    const int picked = LootDB::PickOne(table, random);
    // A pick may hit no entry; its bottle is still spent.
    if (picked < 0) continue;
    const Entry& entry = table.entries[picked];
    totals[picked] += entry.type == LootType::Design ? 1 : LootDB::RollAmount(entry, random);
  }
  return totals;
}

void GiveTotals(ShipCombat& ship, const LootDB::Table& table, const std::vector<int64_t>& totals) {
  std::vector<int> types, ids, amounts;
  // Totals and entries share an index, so both must come from the same table.
  for (size_t i = 0; i < totals.size(); ++i) {
    const LootDB::Roll roll = RollFor(ship, table.entries[i], totals[i]);
    if (roll.amount < 1) continue;
    GiveRoll(ship, roll);
    types.push_back(static_cast<int>(roll.type));
    ids.push_back(roll.id);
    amounts.push_back(roll.amount);
  }
  ship.Send(TargetMojoResultRpc, types, ids, amounts);
}

}  // namespace

bool MayThrowNow(ShipCombat& ship, double now) { return ship.State<CauldronThrower>().pace.Due(now); }

Refusal PerformMojoRitual(ServerContext& server, ShipCombat& ship, int count) {
  if (!MayThrowNow(ship, server.clock.Time())) return Silently;
  const int bottles = Clamp(count, 1, MaxBottlesAtOnce);
  // With 10 bottles asked and 7 held, 3 are missing and cost 300 pearls. The cap on bottles keeps
  // the cost at 500,000 or less, well within an int.
  const int missing = std::max(0, bottles - ship.Stock(StockMojo));
  const int cost = missing * MojoPearlPrice;
  if (ship.coral < cost) {
    return fmt::format("Yeterli Mojo Şişesi yok! Eksik {} şişe için {} inci gerekiyor.", N0(missing),
                       N0(cost));
  }
  const LootDB::Table table = LootDB::Get(server.data, LootKey::Mojo);
  // Checked while the bottles and pearls are still untouched, so a table that can give this ship
  // nothing costs nothing.
  if (std::ranges::none_of(table.entries, [&](const Entry& entry) { return CanYield(ship, entry); })) {
    return "Mojo Kazanı'nda şu an çıkabilecek bir ganimet yok.";
  }

  // Removes just the bottles that were held: 3 missing of 10 changes the stock by -7.
  ship.stock.Increase(StockMojo, missing - bottles);
  ship.coral -= cost;
  GiveTotals(ship, table, PickTotals(table, server.random, bottles));
  const std::string bought = missing > 0 ? fmt::format(" ({} inci ile {} şişe)", N0(cost), N0(missing)) : "";
  ship.ServerLog(fmt::format("Mojo Kazanı: {} şişe atıldı{}", N0(bottles), bought));
  return {};
}

}  // namespace saltmere

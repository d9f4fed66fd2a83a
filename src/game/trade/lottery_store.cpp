/*
 * Collects thrown bottles as tickets and draws the winners once the draw day changes. Tick
 * compares the stored day with the current one, draws, moves the day on and saves. A winner with a
 * live ship is paid on that ship, another on the stored account. Tickets live in this store and
 * bottles on the ship, so a throw has to save both.
 */
#include "game/trade/lottery_store.h"

#include "game/account/account_store.h"
#include "game/data/calendar.h"
#include "game/data/economy_rules.h"
#include "game/data/first_with.h"
#include "game/data/game_data.h"
#include "game/data/loot_keys.h"
#include "game/ship/loot_grants.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "game/trade/mojo_ritual.h"
#include "game/trade/protocol.h"
#include "platform/core/format.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

using Ticket = LotteryStore::Ticket;

constexpr StoreFileInfo LotteryFile{"lottery.json", JsonStyle::Compact, "Saltmere: cekilis kaydi okunamadi: ",
                                    "Saltmere: cekilis kaydi yazilamadi: "};
constexpr Ticks DrawAfterMidnight = TicksPerMinute;

int64_t TotalOf(const std::vector<Ticket>& tickets) {
  int64_t total = 0;
  for (const Ticket& ticket : tickets) total += ticket.count;
  return total;
}

// Every ticket has the same chance, and its holder leaves the pool: nobody wins twice.
Ticket TakeWinner(std::vector<Ticket>& pool, Random& random) {
  // Walks the holders until the drawn number falls inside one's share. With counts 3, 5 and 2, a
  // draw of 0.4 gives 4; taking off 3 leaves 1, taking off 5 goes below zero, so the second holder
  // wins. The pool must not be empty, and the walk stops at the last holder at the latest.
  int64_t drawn = ToLong(random.Double() * static_cast<double>(TotalOf(pool)));
  auto holder = pool.begin();
  while ((drawn -= holder->count) >= 0 && holder + 1 != pool.end()) ++holder;
  Ticket winner = std::move(*holder);
  pool.erase(holder);
  return winner;
}

// Splits a yyyymmdd key from the right: two digits for the day, two for the month, the rest for
// the year. A day of 0, before the first draw, gives an empty text.
std::string DayText(int day) {
  return day > 0 ? fmt::format("{:02}.{:02}.{}", day % 100, day / 100 % 100, day / 10000) : "";
}

}  // namespace

LotteryStore::LotteryStore(ServerContext& server, LootGrants& loot)
    : server(server), loot(loot), state(server.saves, LotteryFile) {
  // A new store takes the current draw day, or the first check in Tick would see a changed day and
  // draw at once.
  if (state->day == 0) {
    state->day = DrawDay();
    state.MarkDirty();
  }
  OnCommand(server, CmdLotteryRequest, this, &LotteryStore::SendView);
  OnCommand(server, CmdLuckRitual, this, &LotteryStore::ThrowBottles);
  server.events.accountRekeyed.Connect(std::bind_front(&LotteryStore::Rekey, this));
  server.events.accountDeleted.Connect(std::bind_front(&LotteryStore::Forget, this));
}

// Shifting the clock back a minute makes the key change at 00:01: at 00:00:30 it is still the key
// of the day before.
int LotteryStore::DrawDay() const { return DayKey(server.clock.UtcNow() - DrawAfterMidnight); }

float LotteryStore::SecondsLeft() const {
  // Uses the same shift as DrawDay, so the countdown ends when the key changes: at 00:00:30 the
  // shifted time is 23:59:30, which leaves 30 seconds.
  const Ticks time = server.clock.UtcNow() - DrawAfterMidnight;
  return static_cast<float>(TicksToSeconds(GameDayStart(time) + TicksPerDay - time));
}

void LotteryStore::Tick() {
  // Compares for a difference and not for the next day, so after several days without a check
  // there is one draw, with all the tickets held.
  if (dayCheck.Due(server.clock.Time()) && DrawDay() != state->day) {
    Draw();
    // Must follow Draw, which records the old day as the day of the results.
    state->day = DrawDay();
    SaveNow();
  }
  state.Tick(server.clock.Time());
}

int LotteryStore::DrawNow() {
  // The stored day stays as it is, so the scheduled draw still comes, with the tickets thrown
  // after this one, and replaces these results.
  Draw();
  SaveNow();
  return Count(state->lastResults);
}

void LotteryStore::Draw() {
  state->lastDay = state->day;
  // A draw without tickets also clears the previous results.
  state->lastResults.clear();
  std::vector<Ticket> pool = std::exchange(state->tickets, {});
  // Keeps a holder without tickets from winning, and the total in TakeWinner above zero.
  std::erase_if(pool, [](const Ticket& ticket) { return ticket.count < 1; });
  const auto tierWinners = LootDB::LotteryWinners(server.data.Current());

  for (int tier = 0; tier < LootDB::LotteryTiers; ++tier) {
    // Tiers are served in order, so the later ones go short when holders run out: with three
    // players and tiers of 1 and 5 winners, the second tier pays two.
    for (int prize = 0; prize < tierWinners[tier] && !pool.empty(); ++prize) {
      const Ticket winner = TakeWinner(pool, server.random);
      state->lastResults.push_back(fmt::format("{}|{}", tier + 1, winner.name));
      Grant(winner.id, tier);
    }
  }
  if (state->lastResults.empty()) return;
  for (const ShipCombat& ship : server.ships.AllShips()) {
    ship.TargetToast("Şans Kazanı çekilişi yapıldı! Sonuçlar Mojo > Şans Kazanı penceresinde.");
  }
}

void LotteryStore::Grant(int winnerId, int tier) {
  // Looks for the live ship first. If there is neither ship nor account, the prize lapses, but the
  // name stays in the results.
  if (ShipCombat* ship = server.ships.LiveShip(winnerId)) return ServerLotteryPrize(*ship, tier);
  PlayerAccount* account = server.accounts.GetById(winnerId);
  if (!account) return;
  const std::string prizes = loot.GrantOffline(*account, LootKey::Lottery(tier));
  loot.Credit(winnerId, {}, fmt::format("Şans Kazanı çekilişinde {}. oldun: {}", tier + 1, prizes));
}

void LotteryStore::ServerLotteryPrize(ShipCombat& ship, int tier) {
  const std::string prizes = loot.ServerGrantLoot(
      ship, LootKey::Lottery(tier), 1, fmt::format("Şans Kazanı {}. ödül", tier + 1), LootToast::Off);
  ship.TargetToast(fmt::format("TEBRİKLER! Şans Kazanı çekilişinde {}. oldun: {}", tier + 1, prizes));
  server.ships.CaptureAndSave(ship);
}

Refusal LotteryStore::ThrowBottles(ShipCombat& ship, int count) {
  if (!MayThrowNow(ship, server.clock.Time())) return Silently;
  const int held = ship.Stock(StockBloodMojo);
  if (held <= 0) return "Kanlı Mojo şişen yok! Marketten alabilirsin (Eşyalar).";

  // A count below 1 throws one bottle, and a count above the stock throws what is there: 50 asked
  // with 12 held throws 12. The check above keeps the upper bound at 1 or more.
  const int thrown = Clamp(count, 1, std::min(held, MaxBottlesAtOnce));
  ship.stock.Increase(StockBloodMojo, -thrown);
  AddTickets(ship, thrown);
  ship.ServerLog(fmt::format("Şans Kazanı: {} Kanlı Mojo atıldı (günlük çekiliş)", N0(thrown)));
  ship.TargetToast(fmt::format("{} Kanlı Mojo kazana atıldı! Çekiliş her gün 00:01'de.", N0(thrown)));
  // One frame, one batch: a crash must not leave both the bottles and their tickets.
  server.ships.CaptureAndSave(ship);
  SaveNow();
  SendView(ship);
  return {};
}

// Keeps one record for each player, so the number of records is also the number of players. The
// name is renewed with each throw, and the draw shows the latest one.
void LotteryStore::AddTickets(const ShipCombat& ship, int count) {
  Ticket* ticket = FirstWith(state->tickets, &Ticket::id, *ship.playerId);
  if (!ticket) ticket = &state->tickets.emplace_back(Ticket{.id = ship.playerId});
  ticket->name = ship.playerName;
  ticket->count = SaturatingAdd(ticket->count, count);
}

std::string LotteryStore::AdminStatus() const {
  return fmt::format("Şans Kazanı: bugün {} oyuncu, {} Kanlı Mojo atıldı", N0(Count(state->tickets)),
                     N0(TotalOf(state->tickets)));
}

LotteryView LotteryStore::ViewFor(int playerId) const {
  const Ticket* mine = FirstWith(state->tickets, &Ticket::id, playerId);
  return {.myTickets = mine ? mine->count : 0,
          .totalTickets = NarrowToInt(TotalOf(state->tickets)),
          .players = Count(state->tickets),
          .secondsLeft = SecondsLeft(),
          .lastDate = DayText(state->lastDay),
          .lastResults = state->lastResults};
}

void LotteryStore::SendView(ShipCombat& ship) const {
  ship.Send(TargetLotteryDataRpc, {ToJson(ViewFor(ship.playerId))});
}

void LotteryStore::Rekey(int oldId, int newId) {
  // The last results hold names and no ids, so the ticket alone needs the new id.
  if (Ticket* ticket = FirstWith(state->tickets, &Ticket::id, oldId)) ticket->id = newId;
  SaveNow();
}

void LotteryStore::Forget(int playerId) {
  std::erase_if(state->tickets, [&](const Ticket& ticket) { return ticket.id == playerId; });
  SaveNow();
}

}  // namespace saltmere

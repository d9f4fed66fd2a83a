/*
 * Runs the black market's hourly auction. A bid is charged when it is placed, and each lot
 * remembers every bidder's highest single bid and who leads. When the hour changes, Tick awards
 * the led lots, opens a round with the new hour's lots and saves. Lots are addressed by their slot
 * in the round together with their index in the pool, so that a bid on an outdated list is
 * noticed.
 */
#include "game/trade/auction_store.h"

#include "game/data/first_with.h"
#include "game/ship/loot_grants.h"
#include "game/ship/rewards.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "game/trade/protocol.h"
#include "game/trade/shopping.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

using Bid = AuctionStore::Bid;
using LotState = AuctionStore::LotState;

constexpr StoreFileInfo AuctionFile{
    "auction.json", JsonStyle::Compact,
    "Saltmere: karaborsa kaydi okunamadi: ", "Saltmere: karaborsa kaydi yazilamadi: "};

// Kept for each ship and shared by all lots: half a second must pass between two bids.
struct BlackMarketBidder {
  Interval pace{0.5};
};

// Returns the bidder's highest single bid on the lot.
int64_t PlaceBid(LotState& lot, const Bid& offer) {
  Bid* best = FirstWith(lot.bids, &Bid::id, offer.id);
  if (!best) best = &lot.bids.emplace_back(offer);
  best->name = offer.name;
  best->total = std::max(best->total, offer.total);
  lot.LeadIfHighest(offer);
  return best->total;
}

std::string WonLine(const AuctionDB::Lot& item) {
  return fmt::format("Karaborsada kazandın: {} ({})", item.name, AuctionDB::AmountText(item));
}

}  // namespace

void AuctionStore::LotState::LeadIfHighest(const Bid& bid) {
  // An equal bid does not take the lead: the earlier one keeps it.
  if (bid.total <= leaderTotal) return;
  leaderId = bid.id;
  leaderName = bid.name;
  leaderTotal = bid.total;
}

AuctionStore::AuctionStore(ServerContext& server, LootGrants& loot)
    : server(server), loot(loot), state(server.saves, AuctionFile) {
  // A saved round is taken up again, even if its hour has passed; Tick then sees the other hour
  // key and awards it.
  if (state->lots.empty()) NewRound(HourKey());

  OnCommand(server, CmdAuctionRequest, this, &AuctionStore::SendView);
  OnCommand(server, CmdAuctionBid, this, &AuctionStore::TakeBid);
  server.events.accountRekeyed.Connect(std::bind_front(&AuctionStore::Rekey, this));
  server.events.accountDeleted.Connect(std::bind_front(&AuctionStore::Forget, this));
}

int64_t AuctionStore::HourKey() const { return server.clock.UtcNow() / TicksPerHour; }

float AuctionStore::SecondsLeft() const {
  // Counts down to the moment when HourKey changes: 2700 a quarter into the hour, and 3600, not 0,
  // at its first tick.
  return static_cast<float>(TicksToSeconds(TicksPerHour - server.clock.UtcNow() % TicksPerHour));
}

void AuctionStore::Tick() {
  if (hourCheck.Due(server.clock.Time()) && HourKey() != state->hourKey) {
    // Must come before NewRound, which throws away the leaders. Saving at once keeps a restart
    // from finding the finished round and awarding it again.
    Resolve();
    NewRound(HourKey());
    SaveNow();
  }
  state.Tick(server.clock.Time());
}

int AuctionStore::ResolveNow() {
  const int sold = Resolve();
  // The round goes on with the same lots, but without bids or leaders, or the end of the hour
  // would award them a second time.
  for (LotState& lot : state->lots) lot = {.lot = lot.lot};
  SaveNow();
  return sold;
}

void AuctionStore::NewRound(int64_t hourKey) {
  *state = {.hourKey = hourKey};
  for (const int lot : AuctionDB::LotsFor(hourKey)) state->lots.push_back({.lot = lot});
  state.MarkDirty();
}

// Returns how many lots had a leader, counting one whose index the pool no longer has. It leaves
// the leaders in place, so the caller has to clear or replace the round.
int AuctionStore::Resolve() {
  int led = 0;
  for (const LotState& lot : state->lots) {
    if (lot.leaderId <= 0) continue;
    ++led;
    if (const AuctionDB::Lot* item = AuctionDB::Get(lot.lot)) Award(lot.leaderId, *item);
  }
  return led;
}

// A winner without a live ship has the prize credited to the account, with the line that tells of
// it.
void AuctionStore::Award(int winnerId, const AuctionDB::Lot& item) {
  if (ShipCombat* ship = server.ships.LiveShip(winnerId)) return ServerAuctionWon(*ship, item);
  loot.Credit(winnerId, {&item.reward, 1}, WonLine(item));
}

void AuctionStore::ServerAuctionWon(ShipCombat& ship, const AuctionDB::Lot& item) {
  GiveRoll(ship, item.reward);
  ship.ServerLog(WonLine(item));
  ship.TargetToast(fmt::format("Karaborsa: {} ({}) senin! En yüksek teklifi sen verdin.", item.name,
                               AuctionDB::AmountText(item)));
  server.ships.CaptureAndSave(ship);
}

Refusal AuctionStore::TakeBid(ShipCombat& ship, int slot, int lotId, int amount) {
  // The amount is tested first, so that nothing below 1 ever reaches Charge.
  if (amount <= 0 || !ship.State<BlackMarketBidder>().pace.Due(server.clock.Time())) return Silently;
  const AuctionDB::Lot* item = AuctionDB::Get(lotId);
  // The round may have changed while the player was looking. If slot 2 showed lot 5 and now holds
  // lot 7, the bid is refused and the new list sent, rather than spent on the wrong goods.
  if (!item || !HasIndex(state->lots, slot) || state->lots[slot].lot != lotId) {
    SendView(ship);
    return "Karaborsa yenilendi, listeye tekrar bak.";
  }
  // The last step that can refuse, so a refused bid costs nothing. The whole amount is charged,
  // even from a player who raises an own bid.
  if (auto refusal = Charge(ship, item->currency, amount)) return refusal;

  LotState& lot = state->lots[slot];
  const int64_t best = PlaceBid(lot, {ship.playerId, ship.playerName, amount});
  ship.ServerLog(fmt::format("Karaborsa teklifi: {} için {} {} (en yüksek teklifin {})", item->name,
                             N0(amount), CurrencyName(item->currency), N0(best)));
  // Judged by the lot's leader, not by this bid: a leader who adds a lower one is still told of
  // leading.
  ship.TargetToast(
      lot.leaderId == ship.playerId
          ? LeadingBidText(item->name)
          : fmt::format("Teklifin alındı, ama {} için en yüksek teklif hâlâ başkasında.", item->name));
  // One frame, one batch: a crash must not leave the bid without the charge.
  server.ships.CaptureAndSave(ship);
  SaveNow();
  SendView(ship);
  return {};
}

AuctionView AuctionStore::ViewFor(int playerId) const {
  AuctionView view{.secondsLeft = SecondsLeft()};
  for (const LotState& lot : state->lots) {
    const Bid* mine = FirstWith(lot.bids, &Bid::id, playerId);
    // Names the leader but not the leading amount. The test for an id above 0 keeps a viewer
    // without one from matching a lot that nobody leads.
    view.lots.push_back(
        {lot.lot, lot.leaderName, mine ? mine->total : 0, playerId > 0 && lot.leaderId == playerId});
  }
  return view;
}

void AuctionStore::SendView(ShipCombat& ship) const {
  ship.Send(TargetAuctionDataRpc, {ToJson(ViewFor(ship.playerId))});
}

// The leader's id is stored apart from the bids, so both have to move, or the prize would go to
// the old id.
void AuctionStore::Rekey(int oldId, int newId) {
  for (LotState& lot : state->lots) {
    if (Bid* bid = FirstWith(lot.bids, &Bid::id, oldId)) bid->id = newId;
    if (lot.leaderId == oldId) lot.leaderId = newId;
  }
  SaveNow();
}

void AuctionStore::Forget(int playerId) {
  for (LotState& lot : state->lots) {
    std::erase_if(lot.bids, [&](const Bid& bid) { return bid.id == playerId; });
    if (lot.leaderId != playerId) continue;
    // The leader has to be cleared first, since LeadIfHighest only accepts more than the present
    // total. With 500 gone from 500, 300 and 200, the bidder of 300 leads.
    lot = {.lot = lot.lot, .bids = lot.bids};
    for (const Bid& bid : lot.bids) lot.LeadIfHighest(bid);
  }
  SaveNow();
}

}  // namespace saltmere

/*
 * Runs auctions in which a stall holds its goods and its top bid while it is open. Commands list
 * goods or place bids once their checks pass; Tick takes ended stalls off the list and settles
 * them, and goods, payouts and refunds reach players through loot.Credit. Answers are built in
 * layers: Shared keeps the JSON without times, Moment writes the times in, and WriteOwnView
 * patches what one viewer leads or owns. SendView merely queues a ship, and AnswerAskers sends
 * later, from Tick.
 */
#include "game/trade/muzayede_store.h"

#include <algorithm>

#include "game/account/account_store.h"
#include "game/data/first_with.h"
#include "game/ship/account_binding.h"
#include "game/ship/loot_grants.h"
#include "game/ship/rewards.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "game/trade/protocol.h"
#include "game/trade/shopping.h"
#include "platform/core/format.h"
#include "platform/core/json_number.h"

namespace saltmere {
namespace {

using namespace Muzayede;
using Listing = MuzayedeStore::Listing;

constexpr StoreFileInfo MuzayedeFile{
    "muzayede.json", JsonStyle::Compact,
    "Saltmere: muzayede kaydi okunamadi: ", "Saltmere: muzayede kaydi yazilamadi: "};
constexpr const char* SystemSeller = "Sistem";
// How a stall that is neither the viewer's nor led by them reads in the view. Its quotes cannot stand
// inside a string, where every quote is escaped.
constexpr std::string_view NeitherMark = R"("leading":false,"mine":false)";
constexpr std::string_view NoStallsEnd = "0}";
// How a stall's time left begins in the view; its number follows.
constexpr std::string_view SecondsKey = R"("secondsLeft":)";

// Kept per ship through ship.State, so one player's fast bidding does not slow another's.
struct StallBidder {
  Interval pace{0.5};
};

// Noon of the game's day.
Ticks NextNoonUtc(Ticks now) {
  // Noon is 09:00 UTC here. At 08:59 UTC the result is 09:00 the same day; at 09:00 exactly it is
  // already the next day's, so a stall opened at noon never ends at once.
  const Ticks noon = now - now % TicksPerDay + 9 * TicksPerHour;
  return now < noon ? noon : noon + TicksPerDay;
}

double SecondsLeft(const Listing& stall, Ticks now) {
  // A stall stays listed until the next end check, so its end may lie in the past; the clamp then
  // gives 0 instead of a negative time.
  return TicksToSeconds(std::max(stall.endTicks, now) - now);
}

// A design's amount is not looked at, while a cannon stall needs at least one piece.
bool HasUnknownGoods(const Listing& stall) {
  return !LootDB::ItemExists(stall.Goods().type, stall.index) || (!stall.IsDesign() && stall.amount < 1);
}

// Changes nothing, so TakeBid can run it before any money moves. An empty Refusal means that the
// bid may stand. An amount equal to the least is accepted.
Refusal CheckBid(const Listing& stall, const ShipCombat& bidder, int amount) {
  if (stall.BelongsTo(bidder.playerId)) return "Kendi tezgahına teklif veremezsin.";
  if (stall.IsDesign() && bidder.OwnsDesign(stall.index)) return "Bu tasarıma zaten sahipsin.";
  const int64_t least = MinNextBid(stall.bid, stall.minBid);
  if (amount < least) return fmt::format("Teklif en az {} olmalı.", N0(least));
  return {};
}

}  // namespace

// Moves no money: whoever still has to settle the bid needs a copy of the stall from before this
// call, as ResolveNow takes.
void MuzayedeStore::Listing::ClearBid() {
  bid = 0;
  bidderId = 0;
  bidderName.clear();
}

MuzayedeStore::MuzayedeStore(ServerContext& server, LootGrants& loot)
    : server(server), loot(loot), state(server.saves, MuzayedeFile) {
  // Mending comes first: a system stall with unknown goods is dropped there, and EnsureSystem then
  // puts a new one in its place.
  MendLoaded();
  EnsureSystem();

  OnCommand(server, CmdMuzayedeRequest, this, &MuzayedeStore::SendView);
  OnCommand(server, CmdMuzayedeListCannon, this, &MuzayedeStore::ListCannon);
  OnCommand(server, CmdMuzayedeList, this, &MuzayedeStore::ListDesign);
  OnCommand(server, CmdMuzayedeBid, this, &MuzayedeStore::TakeBid);
  server.events.accountApplied.Connect(
      [this](ShipCombat& ship) { ship.auctionDesigns = DesignMaskOf(ship.playerId); });
  // These handlers, like the lambda above, hold a bare pointer to this store, so it must stay at
  // its address for as long as the events can fire.
  server.events.accountRekeyed.Connect(std::bind_front(&MuzayedeStore::Rekey, this));
  server.events.accountDeleted.Connect(std::bind_front(&MuzayedeStore::Forget, this));
}

void MuzayedeStore::MendLoaded() {
  // Currency and bid are put right before the removal below, because the refund uses both: an
  // unknown currency becomes Gold, and a negative bid becomes 0, which Credit skips.
  for (Listing& stall : state->list) {
    if (stall.currency != Currency::Coral && stall.currency != Currency::Gem) stall.currency = Currency::Gold;
    stall.bid = std::max<int64_t>(stall.bid, 0);
  }
  for (const Listing& stall : Remove(HasUnknownGoods)) {
    Log::Warning("Saltmere: muzayede tezgahi #{} gecersiz esya tasiyor (tur {}, no {}, adet {}), kaldirildi.",
                 stall.id, stall.kind, stall.index, stall.amount);
    // Just the bidder is paid back; goods that the game does not know cannot be given to the
    // seller.
    Credit(stall.bidderId, stall.currency, stall.bid,
           fmt::format("Müzayede: teklif verdiğin tezgah kaldırıldı, {} {} iade edildi", N0(stall.bid),
                       CurrencyName(stall.currency)));
    SaveNow();
  }
}

// Shared looks at nothing but this flag to learn of a change, so code that changes the list must
// end here or set the flag itself, as EnsureSystem does.
void MuzayedeStore::SaveNow() {
  shared.stale = true;
  state.SaveNow();
}

// Keeps one system stall, at the front of the list. Does nothing while there is one, so it can be
// called at every end check. Amount and minimum bid keep their defaults, 1 and 0.
void MuzayedeStore::EnsureSystem() {
  if (FirstWith(state->list, &Listing::system, true)) return;
  shared.stale = true;
  state->list.insert(state->list.begin(), {.id = NewId(),
                                           .system = true,
                                           .kind = KindCannon,
                                           .index = SystemCannon,
                                           .currency = Currency::Coral,
                                           .sellerName = SystemSeller,
                                           .endTicks = NextNoonUtc(server.clock.UtcNow())});
  state.MarkDirty();
}

// Hands out the present number and stores the next: with nextId 7 it returns 7 and leaves 8. The
// counter is part of the saved state, and at the largest int it stays there instead of wrapping to
// a negative id.
int MuzayedeStore::NewId() { return std::exchange(state->nextId, SaturatingAdd(state->nextId, 1)); }

Listing* MuzayedeStore::Get(int listingId) { return FirstWith(state->list, &Listing::id, listingId); }

// Returns copies, so callers can settle stalls that are already off the list, and StallsOf and
// DesignMaskOf no longer count them. The test runs twice for each stall and must answer the same
// both times. The view is not marked stale here; the callers do that through SaveNow. Pointers
// from Get do not survive the erase.
std::vector<Listing> MuzayedeStore::Remove(const std::function<bool(const Listing&)>& test) {
  std::vector<Listing> removed;
  std::copy_if(state->list.rbegin(), state->list.rend(), std::back_inserter(removed), test);
  std::erase_if(state->list, test);
  return removed;
}

// Selling.

Refusal MuzayedeStore::ListCannon(ShipCombat& ship, int cannon, int amount, int minBid) {
  if (amount <= 0) return Silently;
  if (!IsTradeableCannon(cannon)) return "Bu top müzayedeye konamaz.";
  if (ship.DepotCannon(cannon) < amount) {
    return "Depoda o kadar top yok (gemideki toplar konamaz, önce depoya aktar).";
  }
  // The last check before the goods leave the depot; nothing after it can refuse, so goods are
  // never taken without a stall being made.
  if (auto refusal = CheckNewStall(ship)) return refusal;

  ship.cannonDepot.Increase(cannon, -amount);
  AddPlayerListing(ship, {.kind = KindCannon, .index = cannon, .amount = amount, .minBid = minBid});
  return {};
}

Refusal MuzayedeStore::ListDesign(ShipCombat& ship, int design, int minBid) {
  if (!IsTradeableDesign(design)) return "Bu eşya müzayedeye konamaz.";
  if (!ship.OwnsDesign(design)) return "Bu tasarıma sahip değilsin.";
  if (auto refusal = CheckNewStall(ship)) return refusal;

  // Clears the design's bit: for design 3 the mask 0b1010 becomes 0b0010. From here the stall
  // holds the design.
  ship.ownedDesigns = ship.ownedDesigns & ~(1 << design);
  // A ship wearing the design goes back to the starter one, and the stats are refreshed after
  // that, so that they are worked out from the new design.
  if (ship.designId == design) ship.designId = ShipDesignDB::StarterDesign;
  ServerRefreshStats(ship);
  AddPlayerListing(ship, {.kind = KindDesign, .index = design, .minBid = minBid});
  return {};
}

// Refuses when the player already has the full number of stalls, so with MaxStallsPerPlayer open
// no further one is let in. AddPlayerListing takes the fee without looking, and relies on this.
Refusal MuzayedeStore::CheckNewStall(const ShipCombat& ship) const {
  if (StallsOf(ship.playerId) >= MaxStallsPerPlayer) {
    return fmt::format("En fazla {} tezgahın olabilir.", MaxStallsPerPlayer);
  }
  if (ship.coral < StallFee) return fmt::format("Tezgah açmak için {} inci gerekli!", N0(StallFee));
  return {};
}

// Callers fill in kind, index, amount and minimum bid; the rest is set here, so a player's stall
// always trades in Currency::Gem and always gets a fresh id.
void MuzayedeStore::AddPlayerListing(ShipCombat& seller, Listing stall) {
  seller.coral -= StallFee;
  stall.id = NewId();
  stall.currency = Currency::Gem;
  stall.sellerId = seller.playerId;
  stall.sellerName = seller.playerName;
  stall.endTicks = server.clock.UtcNow() + PlayerDurationHours * TicksPerHour;
  // The minimum comes from the player's command, so a negative one is raised to 0.
  stall.minBid = std::max<int64_t>(stall.minBid, 0);
  state->list.push_back(stall);
  // Must follow the push, since the mask is counted from the list.
  SyncMask(seller.playerId);

  seller.ServerLog(
      fmt::format("Müzayedede tezgah açtın: {} (tezgah bedeli {} inci)", NameOf(stall), N0(StallFee)));
  // The 24 hours are written into the text and do not follow PlayerDurationHours.
  seller.TargetToast(NameOf(stall) + " müzayedeye kondu! 24 saat sonra en yüksek teklifi veren alır.");
  // The ship is captured with goods and fee already gone, and the stall that holds the goods is
  // saved right after.
  server.ships.CaptureAndSave(seller);
  SaveNow();
  SendView(seller);
}

// Bidding.

Refusal MuzayedeStore::TakeBid(ShipCombat& ship, int listingId, int amount) {
  // An amount of 0 or less is turned away before the pace is asked, so it does not use up the
  // ship's interval.
  if (amount <= 0 || !ship.State<StallBidder>().pace.Due(server.clock.Time())) return Silently;
  Listing* stall = Get(listingId);
  // Ends are checked at intervals, so a stall past its end may still be listed and has to be
  // refused here. The fresh view shows the player what is left.
  if (!stall || server.clock.UtcNow() >= stall->endTicks) {
    SendView(ship);
    return "Bu müzayede bitti.";
  }
  if (auto refusal = CheckBid(*stall, ship, amount)) return refusal;
  // A leader who raises pays just the difference: from 500 to 700 the charge is 200. Anyone else
  // pays the full amount, and PlaceBid refunds the former leader.
  const int64_t alreadyPaid = stall->bidderId == ship.playerId ? stall->bid : 0;
  // Charge takes the money at once, so it has to be the last step that can refuse.
  if (auto refusal = Charge(ship, stall->currency, amount - alreadyPaid)) return refusal;

  PlaceBid(*stall, ship, amount);
  ship.ServerLog(fmt::format("Müzayede teklifi: {} için {} {}", NameOf(*stall), N0(amount),
                             CurrencyName(stall->currency)));
  ship.TargetToast(LeadingBidText(NameOf(*stall)));
  server.ships.CaptureAndSave(ship);
  SaveNow();
  SendView(ship);
  return {};
}

// The refund reads the old bid and bidder, so it must come before they are overwritten. On a first
// bid the old amount is 0 and Credit does nothing; a leader who raises gets no refund, having paid
// just the difference.
void MuzayedeStore::PlaceBid(Listing& stall, const ShipCombat& bidder, int amount) {
  if (stall.bidderId != bidder.playerId) {
    Credit(stall.bidderId, stall.currency, stall.bid,
           fmt::format("Müzayede: {} için {} daha yüksek teklif verdi, {} {} iade edildi", NameOf(stall),
                       bidder.playerName, N0(stall.bid), CurrencyName(stall.currency)));
  }
  stall.bid = amount;
  stall.bidderId = bidder.playerId;
  stall.bidderName = bidder.playerName;
}

// Ending.

void MuzayedeStore::Tick() {
  if (endCheck.Due(server.clock.Time())) {
    const auto ended = Remove([&](const Listing& stall) { return stall.endTicks <= server.clock.UtcNow(); });
    // The stalls are off the list by now, so a seller's mask, counted anew in Resolve, no longer
    // holds the design sold or returned.
    for (const Listing& stall : ended) Resolve(stall);
    // Comes after the removal: if the system's stall has just ended, the next one opens in the
    // same check.
    EnsureSystem();
    if (!ended.empty()) SaveNow();
  }
  // Runs after the end check, so that the answers already show what it changed.
  AnswerAskers();
  state.Tick(server.clock.Time());
}

int MuzayedeStore::ResolveNow() {
  // Player stalls without a bidder are left to run on. The system's is kept out of the removal,
  // because it has to stay listed.
  auto ended = Remove([](const Listing& stall) { return !stall.system && stall.bidderId > 0; });
  for (Listing& stall : state->list) {
    if (stall.bidderId <= 0) continue;
    // The copy carries the bid to Resolve, while the listed stall loses it and goes on with the
    // same id and end.
    ended.push_back(stall);
    stall.ClearBid();
  }
  for (const Listing& stall : ended) Resolve(stall);
  SaveNow();
  return Count(ended);
}

void MuzayedeStore::Resolve(const Listing& stall) {
  if (stall.bidderId > 0) {
    // The bidder may have come by the design since bidding, and nobody can own it twice.
    if (!stall.IsDesign() || !OwnsDesign(stall.bidderId, stall.index)) return Sell(stall);
    // Reached when the bidder already has the design: the bid goes back, and the goods then return
    // to the seller as if unsold.
    Credit(stall.bidderId, stall.currency, stall.bid,
           fmt::format("Müzayede: {} zaten sende, {} {} iade edildi", NameOf(stall), N0(stall.bid),
                       CurrencyName(stall.currency)));
  }
  ReturnGoods(stall,
              fmt::format("Müzayede bitti, {} için teklif gelmedi; eşya sana geri verildi", NameOf(stall)));
}

void MuzayedeStore::Sell(const Listing& stall) {
  const char* currency = CurrencyName(stall.currency);
  // The bid was charged when it was placed, so the winner just receives the goods.
  GiveItem(stall.bidderId, stall,
           fmt::format("Müzayedede kazandın: {} ({} {})", NameOf(stall), N0(stall.bid), currency));
  // Nobody is paid for the system's stall; the bid simply leaves the game.
  if (stall.system) return;

  // The text below names the cut as 10%, while the amount comes from SellerShare; a change to one
  // needs the other changed too.
  const int64_t payout = SellerShare(stall.bid);
  Credit(stall.sellerId, stall.currency, payout,
         fmt::format("Müzayede satışı: {} {} oyuncusuna {} {}'a satıldı, %10 kesintiyle {} {} hesabına geçti",
                     NameOf(stall), stall.bidderName, N0(stall.bid), currency, N0(payout), currency));
  SyncMask(stall.sellerId);
}

Refusal MuzayedeStore::AdminClose(int listingId) {
  // Points into the list, so it is used just for the checks, before Remove shifts the stalls.
  const Listing* found = Get(listingId);
  if (!found) return "Bu tezgah artık yok.";
  if (found->system) return "Sistemin müzayedesi kapatılamaz.";
  for (const Listing& stall : Remove([&](const Listing& each) { return each.id == listingId; })) Close(stall);
  SaveNow();
  return {};
}

// Without a bid the refund is 0 and Credit skips it, so this serves stalls with and without a
// bidder.
void MuzayedeStore::Close(const Listing& stall) {
  Credit(stall.bidderId, stall.currency, stall.bid,
         fmt::format("Müzayede: {} tezgahı yönetici tarafından kapatıldı, {} {} iade edildi", NameOf(stall),
                     N0(stall.bid), CurrencyName(stall.currency)));
  ReturnGoods(stall,
              fmt::format("Müzayede tezgahın ({}) yönetici tarafından kapatıldı, eşya sana geri verildi",
                          NameOf(stall)));
}

// The system's stall has no seller, so its goods go nowhere. For a player's design, the mask is
// counted again once the goods are back.
void MuzayedeStore::ReturnGoods(const Listing& stall, const std::string& line) {
  if (stall.system) return;
  GiveItem(stall.sellerId, stall, line);
  SyncMask(stall.sellerId);
}

// An amount of 0 or less sends neither money nor the line, so callers need not check whether there
// was a bid.
void MuzayedeStore::Credit(int playerId, Currency currency, int64_t amount, const std::string& line) {
  if (amount > 0) loot.Credit(playerId, std::array{RollOf(currency, NarrowToInt(amount))}, line);
}

void MuzayedeStore::GiveItem(int playerId, const Listing& stall, const std::string& line) {
  loot.Credit(playerId, std::array{stall.Goods()}, line);
}

// Questions.

bool MuzayedeStore::OwnsDesign(int playerId, int design) const {
  // A live ship is asked first, and the stored account just when there is none. An id without
  // either owns nothing.
  if (const ShipCombat* ship = server.ships.LiveShip(playerId)) return ship->OwnsDesign(design);
  const PlayerAccount* account = server.accounts.GetById(playerId);
  return account && (account->ownedDesigns >> design & 1);
}

int MuzayedeStore::StallsOf(int playerId) const {
  return NarrowToInt(
      std::ranges::count_if(state->list, [&](const Listing& stall) { return stall.BelongsTo(playerId); }));
}

// One bit for each design that the player has on a stall: designs 1 and 4 give 0b10010, which is
// 18. Cannons and the system's stall do not count.
int MuzayedeStore::DesignMaskOf(int playerId) const {
  int mask = 0;
  for (const Listing& stall : state->list) {
    if (stall.BelongsTo(playerId) && stall.IsDesign()) mask |= 1 << stall.index;
  }
  return mask;
}

// Does nothing for a player without a live ship; the accountApplied handler sets the mask when an
// account is applied to one.
void MuzayedeStore::SyncMask(int playerId) {
  if (ShipCombat* ship = server.ships.LiveShip(playerId)) ship->auctionDesigns = DesignMaskOf(playerId);
}

std::string MuzayedeStore::NameOf(const Listing& stall) const {
  return ItemName(server.data, stall.kind, stall.index, stall.amount);
}

// Viewer 0 stands for nobody. The check for a positive id keeps that viewer from seeming to lead a
// stall without a bidder, whose bidderId is 0 as well.
ListingView MuzayedeStore::ViewOf(const Listing& stall, int viewerId) const {
  const Ticks now = server.clock.UtcNow();
  return {.id = stall.id,
          .system = stall.system,
          .kind = stall.kind,
          .index = stall.index,
          .amount = stall.amount,
          .currency = stall.currency,
          .seller = stall.system ? SystemSeller : stall.sellerName,
          .secondsLeft = SecondsLeft(stall, now),
          .bid = stall.bid,
          .bidder = stall.bidderName,
          .leading = viewerId > 0 && viewerId == stall.bidderId,
          .mine = stall.BelongsTo(viewerId),
          .minBid = stall.minBid};
}

View MuzayedeStore::ViewFor(int playerId) const {
  View view{.myStalls = StallsOf(playerId)};
  for (const Listing& stall : state->list) view.items.push_back(ViewOf(stall, playerId));
  return view;
}

std::vector<ListingView> MuzayedeStore::ListingsOf(int sellerId) const {
  std::vector<ListingView> views;
  for (const Listing& stall : state->list) {
    if (stall.BelongsTo(sellerId)) views.push_back(ViewOf(stall, 0));
  }
  return views;
}

// Three thousand stalls took 5 ms to serialise, so one copy serves all who ask until the stalls change. What
// differs between askers and moments is written into it as each answer is put together: the time left of
// every stall, and for each asker the stalls that they own or lead and the number of their own.
const MuzayedeStore::SharedView& MuzayedeStore::Shared() const {
  if (!shared.stale) return shared;
  shared.stale = false;
  // A change can come within the same tick of the clock, where the time alone would let Moment
  // keep its old text.
  moment.stale = true;
  ++sharedViewsMade;
  View view = ViewFor(0);
  // With every time at 0, each stall's number is the same known text, which the loop below can
  // find and cut out.
  for (ListingView& item : view.items) item.secondsLeft = 0;
  const std::string text = ToJson(view);
  std::string zero(SecondsKey);
  AppendJsonNumber(zero, 0);

  shared.head.clear();
  shared.head.reserve(text.size());
  shared.seconds.clear();
  shared.marks.clear();
  size_t copied = 0;
  // Copies up to and including each key, notes that place and skips the zero. From
  // {"secondsLeft":0,"bid":5 the head becomes {"secondsLeft":,"bid":5 and the place noted is 15.
  for (size_t found = text.find(zero); found != std::string::npos; found = text.find(zero, copied)) {
    shared.head.append(text, copied, found + SecondsKey.size() - copied);
    shared.seconds.push_back(shared.head.size());
    copied = found + zero.size();
  }
  shared.head.append(text, copied);
  for (size_t mark = shared.head.find(NeitherMark); mark != std::string::npos;
       mark = shared.head.find(NeitherMark, mark + NeitherMark.size())) {
    shared.marks.push_back(mark);
  }
  // Both marks of each stall, in its order, before the end that tells the viewer's own stalls; otherwise
  // every answer is serialised whole.
  bool sound = shared.head.ends_with(NoStallsEnd) && shared.seconds.size() == state->list.size() &&
               shared.marks.size() == state->list.size();
  // The two places must alternate, time then marks, stall by stall, because Moment measures each
  // mark from the time before it.
  for (size_t i = 0; sound && i < shared.marks.size(); ++i) {
    sound = shared.seconds[i] <= shared.marks[i] && (i == 0 || shared.marks[i - 1] < shared.seconds[i]);
  }
  // Empty marks are the signal: Moment and WriteOwnView see that their count differs from the
  // stalls' and serialise the whole view.
  if (!sound) {
    shared.head.clear();
    shared.seconds.clear();
    shared.marks.clear();
    return shared;
  }
  // Cuts off the viewer's count and the closing brace, which each answer adds for itself.
  shared.head.resize(shared.head.size() - NoStallsEnd.size());
  return shared;
}

const MuzayedeStore::MomentView& MuzayedeStore::Moment() const {
  // Has to run before the check below, since it is what marks the moment stale after a change.
  const SharedView& view = Shared();
  const Ticks now = server.clock.UtcNow();
  if (!moment.stale && moment.at == now) return moment;
  moment.stale = false;
  moment.at = now;
  std::string& text = moment.text.text;
  text.clear();
  moment.marks.clear();
  // With no stalls, both counts are 0 and would match, so the empty list is asked for separately.
  if (view.marks.size() != state->list.size() || state->list.empty()) {
    text = ToJson(ViewFor(0));
    return moment;
  }
  // A number of the time left is at most 24 bytes.
  text.reserve(view.head.size() + 24 * state->list.size() + NoStallsEnd.size());
  moment.marks.reserve(state->list.size());
  size_t copied = 0;
  for (size_t index = 0; index < state->list.size(); ++index) {
    text.append(view.head, copied, view.seconds[index] - copied);
    AppendJsonNumber(text, SecondsLeft(state->list[index], now));
    copied = view.seconds[index];
    // The marks move by the length of the numbers written so far. With a time at 15, a mark at 60
    // and "3600" written, the text is 19 long and the mark lands at 19 + 60 - 15 = 64.
    moment.marks.push_back(text.size() + view.marks[index] - copied);
  }
  text.append(view.head, copied);
  text += NoStallsEnd;
  return moment;
}

// True means that the moment's text fits this viewer as it is: no mark to change, and a stall
// count of 0.
bool MuzayedeStore::SeesOnlyOthers(int playerId) const {
  return std::ranges::none_of(state->list, [&](const Listing& stall) {
    return (playerId > 0 && playerId == stall.bidderId) || stall.BelongsTo(playerId);
  });
}

// The text passed in must not be the moment's own, because it is cleared before that one is read.
void MuzayedeStore::WriteOwnView(int playerId, std::string& text) const {
  const MomentView& view = Moment();
  text.clear();
  if (view.marks.size() != state->list.size() || state->list.empty()) {
    text = ToJson(ViewFor(playerId));
    return;
  }
  const std::string& whole = view.text.text;
  // Changed marks never make the text longer, as "true" is shorter than "false"; the spare bytes
  // are for the stall count.
  text.reserve(whole.size() + 16);
  size_t copied = 0;
  for (size_t index = 0; index < state->list.size(); ++index) {
    const Listing& stall = state->list[index];
    const bool leading = playerId > 0 && playerId == stall.bidderId;
    const bool mine = stall.BelongsTo(playerId);
    if (!leading && !mine) continue;
    text.append(whole, copied, view.marks[index] - copied);
    fmt::format_to(std::back_inserter(text), R"("leading":{},"mine":{})", leading, mine);
    // Skips the old marks by the length they have in the shared text, not by that of the new ones.
    copied = view.marks[index] + NeitherMark.size();
  }
  // Leaves off the shared ending, 0 and a brace, and the next line writes the real count: three
  // stalls end it with 3}.
  text.append(whole, copied, whole.size() - NoStallsEnd.size() - copied);
  fmt::format_to(std::back_inserter(text), "{}}}", StallsOf(playerId));
}

std::string MuzayedeStore::ViewTextFor(int playerId) const {
  if (SeesOnlyOthers(playerId)) return Moment().text.text;
  std::string text;
  WriteOwnView(playerId, text);
  return text;
}

void MuzayedeStore::SendView(ShipCombat& ship) {
  // A ship waits in the queue at most once, however often it asks, and the answer shows the stalls
  // as they are when it is sent.
  if (std::ranges::find(askers, Handle<ShipCombat>(ship)) == askers.end()) askers.emplace_back(ship);
}

// The askers of a frame are answered in their order, until the answers hold MaxAnswerBytesAFrame; those
// left wait for the next frame, ahead of any who ask then. One who has not taken the last answer yet is
// passed over, at no cost.
void MuzayedeStore::AnswerAskers() {
  size_t answered = 0;
  size_t bytes = 0;
  for (; answered < askers.size(); ++answered) {
    ShipCombat* asker = askers[answered].Get();
    // Such an asker, like one whose ship is gone, still counts as answered and leaves the queue
    // below; to get a view it has to ask again.
    if (!asker || !asker->TakesView(TargetMuzayedeDataRpc)) continue;
    const JsonText* answer = &Moment().text;
    if (!SeesOnlyOthers(asker->playerId)) {
      WriteOwnView(asker->playerId, ownView.text);
      answer = &ownView;
    }
    // The first answer goes out whatever its size, or one above the limit would block the queue
    // for good. With answers of 600,000 bytes the second would make 1,200,000, above 1,048,576, so
    // it waits.
    if (bytes > 0 && bytes + answer->text.size() > MaxAnswerBytesAFrame) break;
    bytes += answer->text.size();
    asker->Send(TargetMuzayedeDataRpc, *answer);
  }
  askers.erase(askers.begin(), askers.begin() + static_cast<std::ptrdiff_t>(answered));
}

// Accounts that change their id, or go.

void MuzayedeStore::Rekey(int oldId, int newId) {
  for (Listing& stall : state->list) {
    // Both ids are checked for every stall, since the account may sell on some and lead on others.
    // The names stored with them stay as they were.
    if (stall.sellerId == oldId) stall.sellerId = newId;
    if (stall.bidderId == oldId) stall.bidderId = newId;
  }
  SyncMask(newId);
  SaveNow();
}

void MuzayedeStore::Forget(int playerId) {
  for (const Listing& stall : Remove([&](const Listing& each) { return each.BelongsTo(playerId); }))
    Close(stall);
  for (Listing& stall : state->list) {
    // The bid is wiped without a credit, and the stall goes on as one without a bidder. The
    // player's own stalls are gone by now, and their bidders have been paid back.
    if (stall.bidderId == playerId) stall.ClearBid();
  }
  SaveNow();
}

}  // namespace saltmere

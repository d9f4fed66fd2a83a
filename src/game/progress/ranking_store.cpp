/*
 * Rebuilds the ranking in memory from the accounts and answers requests for one category of it.
 * Recompute fills `byScore`, the best score first, and the rest hangs on that vector: `byId` and
 * the orders of the categories hold indices into it, so they are renewed along with it. Tick
 * either recomputes or prepares one missing order. Joins, renames, rekeyed and deleted accounts
 * only bring the next recomputation forward.
 */
#include "game/progress/ranking_store.h"

#include <algorithm>
#include <numeric>

#include "game/account/account_store.h"
#include "game/data/calendar.h"
#include "game/data/ranks.h"
#include "game/progress/protocol.h"
#include "game/progress/standing.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "platform/core/json.h"

namespace saltmere {
namespace {

using Entry = RankingStore::Entry;

// A ship at sea is ahead of its account in all but the counters.
Entry EntryOf(const PlayerAccount& account, const ShipCombat* ship) {
  // The counters must stand in the sequence of the category names that follow the four kinds of
  // points, since ValueOf finds them by position alone.
  Entry entry{.id = account.id,
              .name = account.username,
              .xp = ship ? *ship->xp : account.xp,
              .bp = ship ? *ship->achievementPoints : account.achievementPoints,
              .ep = ship ? *ship->elitePoints : account.elitePoints,
              .stats = {account.statNpcKills, account.statPlayerKills, account.statMonsterKills,
                        account.statCaptures, account.statChests, account.statWrecks}};
  entry.score = ComputeRankScore(entry.xp, entry.bp, entry.ep);
  return entry;
}

// Only a higher tier than before counts, so the date stays that of the day on which the best tier
// was first recorded.
void RaiseBestRank(PlayerAccount& account, int tier, Ticks utcNow) {
  if (account.bestRank >= tier) return;
  account.bestRank = tier;
  account.bestRankDate = FormatDate(ToGameTime(utcNow), "dd.MM.yyyy");
}

// Indices of the values, the highest first and equal ones in the order of their indices: a stable sort by
// one byte after another, which puts 20,000 in order several times faster than a sort by comparisons.
std::vector<int> IndicesByValue(const std::vector<int64_t>& values) {
  // Flipping the sign bit makes unsigned order agree with signed order: -1 gets a key just below
  // that of 0. The inversion further down then turns the order round.
  constexpr uint64_t SignBit = uint64_t{1} << 63;
  std::vector<uint64_t> keys;
  keys.reserve(values.size());
  // Ascending keys are descending values.
  for (const int64_t value : values) keys.push_back(~(static_cast<uint64_t>(value) ^ SignBit));
  std::vector<int> order(values.size()), sorted(values.size());
  std::iota(order.begin(), order.end(), 0);
  for (int shift = 0; shift < 64; shift += 8) {
    // Counts are kept one slot up, so that after the partial sum starts[b] is where the first key
    // with byte b goes: with three keys of byte 0 and two of byte 1, starts[1] is 3. Equal bytes
    // keep their earlier sequence, on which the passes over the higher bytes depend.
    std::array<size_t, 257> starts{};
    for (const int index : order) ++starts[(keys[index] >> shift & 0xFF) + 1];
    // A byte that all share leaves the order as it is.
    if (std::ranges::find(starts, values.size()) != starts.end()) continue;
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (const int index : order) sorted[starts[keys[index] >> shift & 0xFF]++] = index;
    order.swap(sorted);
  }
  return order;
}

}  // namespace

// Categories 0 to 3 are the points and 4 is stats[0]. The category must already be in range, which
// ViewFor sees to by clamping it.
int64_t Entry::ValueOf(int category) const {
  const std::array<int64_t, StatBase> points{score, xp, ep, bp};
  return category < StatBase ? points[category] : stats[category - StatBase];
}

RankingStore::RankingStore(ServerContext& server) : server(server) {
  OnCommand(server, CmdRankingRequest, [this](ShipCombat& ship, int category) {
    ship.Send(TargetRankingData, {ToJson(ViewFor(ship.playerId, category))});
  });
  server.events.accountApplied.Connect([this](ShipCombat& ship) { ApplyOnJoin(ship); });

  // Setting the time to 0 instead of recomputing at once lets several events in a row share the
  // one recomputation of the next Tick.
  const auto recomputeSoon = [this](const auto&...) { nextRecompute = 0; };
  server.events.accountRenamed.Connect(recomputeSoon);
  server.events.accountRekeyed.Connect(recomputeSoon);
  server.events.accountDeleted.Connect(recomputeSoon);
}

int RankingStore::TierCapacity(int tier) { return tier >= 2 ? 1 + 2 * (RankCount - tier) : IntMax; }

const Entry* RankingStore::Get(int accountId) const {
  const auto found = byId.find(accountId);
  return found == byId.end() ? nullptr : &byScore[found->second];
}

// A player who is not ranked yet keeps the rank the ship already carries until the recomputation
// asked for here.
void RankingStore::ApplyOnJoin(ShipCombat& ship) {
  if (ship.HasAdminPanel() || Get(ship.playerId)) ShowRank(ship);
  nextRecompute = 0;
}

void RankingStore::ShowRank(ShipCombat& ship) const {
  const Entry* entry = ship.HasAdminPanel() ? nullptr : Get(ship.playerId);
  ship.rankTier = static_cast<uint8_t>(entry ? entry->tier : 0);
  ship.rankPos = entry ? entry->pos : 0;
}

void RankingStore::Tick() {
  if (server.clock.Time() >= nextRecompute) return Recompute();
  // What the first askers would wait for, made beforehand.
  const auto unmade = std::ranges::find_if(orders, [](const Order& order) { return order.byPlace.empty(); });
  if (unmade != orders.end()) OrderOf(static_cast<int>(unmade - orders.begin()));
}

void RankingStore::Recompute() {
  nextRecompute = server.clock.Time() + Interval;
  for (Order& order : orders) order = {};
  byScore.clear();
  byScore.reserve(server.accounts.Size());
  server.accounts.ForEach([&](const PlayerAccount& account) {
    if (!account.isAdmin && !account.isSubAdmin)
      byScore.push_back(EntryOf(account, server.ships.LiveShip(account.id)));
  });
  // The id settles equal scores, so that tied players do not swap places from one recomputation to
  // the next.
  std::ranges::sort(byScore, [](const Entry& a, const Entry& b) {
    return a.score != b.score ? a.score > b.score : a.id < b.id;
  });
  AssignPlaces();

  for (ShipCombat& ship : server.ships.AllShips()) {
    ShowRank(ship);
    RaiseBestRank(*ship.account, ship.rankTier, server.clock.UtcNow());
  }
}

// The best score takes tier RankCount, the next three the tier below, the next five the one below
// that. An entry without a score still gets a place but stays in tier 1, its default. Tiers
// therefore never rise along `byScore`, which DescribeOwnPlace needs for its search.
void RankingStore::AssignPlaces() {
  byId.clear();
  int tier = RankCount;
  int placesLeft = TierCapacity(tier);
  for (int index = 0; index < Count(byScore); ++index) {
    Entry& entry = byScore[index];
    byId[entry.id] = index;
    entry.pos = index + 1;
    if (entry.score <= 0) continue;
    entry.tier = tier;
    if (--placesLeft == 0) placesLeft = TierCapacity(--tier);
  }
}

// Sorting 20,000 entries for each request took a frame 74 ms in a burst of them: each category is put in
// order once for all its askers, the first of them or in a frame after the recomputation.
const RankingStore::Order& RankingStore::OrderOf(int category) {
  Order& order = orders[category];
  if (!order.byPlace.empty() || byScore.empty()) return order;
  ++ordersMade;
  std::vector<int64_t> values;
  values.reserve(byScore.size());
  for (const Entry& entry : byScore) values.push_back(entry.ValueOf(category));
  order.byPlace = IndicesByValue(values);
  order.placeOf.resize(byScore.size());
  // The reverse of `byPlace`, with places from 1: if that is {2, 0, 1}, entry 2 has place 1, entry
  // 0 place 2 and entry 1 place 3.
  for (int place = 1; place <= Count(order.byPlace); ++place) order.placeOf[order.byPlace[place - 1]] = place;
  return order;
}

RankRow RankingStore::RowOf(const Order& order, int place, int category, int askerId) const {
  const Entry& entry = byScore[order.byPlace[place - 1]];
  const int tier = category == RankScoreCategory ? entry.tier : 0;
  return {place, entry.name, tier, entry.ValueOf(category), entry.id == askerId};
}

RankView RankingStore::ViewFor(int accountId, int category) {
  // A request may come before the first Tick has built anything.
  if (byScore.empty()) Recompute();
  // The number comes with the request and is about to index `orders`.
  category = Clamp(category, 0, Count(RankCategories) - 1);
  const Order& order = OrderOf(category);
  const int total = Count(order.byPlace);

  RankView view{.cat = category, .total = total};
  for (int place = 1; place <= std::min(TopRows, total); ++place)
    view.top.push_back(RowOf(order, place, category, accountId));
  if (const Entry* own = Get(accountId)) {
    const int place = order.placeOf[own - byScore.data()];
    view.listPos = place;
    if (place > TopRows) {
      // Place 15 shows 14 to 16, but place 11 only 11 and 12, since 10 is in the top list already.
      for (int near = std::max(TopRows + 1, place - 1); near <= std::min(place + 1, total); ++near)
        view.near.push_back(RowOf(order, near, category, accountId));
    }
    DescribeOwnPlace(*own, view);
  }
  if (const PlayerAccount* account = server.accounts.GetById(accountId)) {
    view.bestTier = account->bestRank;
    view.bestDate = account->bestRankDate;
  }
  return view;
}

void RankingStore::DescribeOwnPlace(const Entry& own, RankView& view) const {
  view.myTier = own.tier;
  view.myPos = own.pos;
  view.myScore = own.score;
  view.xp = own.xp;
  view.bp = own.bp;
  view.ep = own.ep;

  // Independent of the category asked for. Within a tier the scores fall, so the front of the tier
  // below is its best and the back of the tier above is its least.
  const auto below = std::ranges::equal_range(byScore, own.tier - 1, std::greater(), &Entry::tier);
  const auto above = std::ranges::equal_range(byScore, own.tier + 1, std::greater(), &Entry::tier);
  if (!below.empty()) view.lowerTop = below.front().score;
  if (!above.empty()) view.upperNeed = above.back().score;
}

}  // namespace saltmere

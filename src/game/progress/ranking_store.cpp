#include "game/progress/ranking_store.h"

#include <algorithm>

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

void RaiseBestRank(PlayerAccount& account, int tier, Ticks utcNow) {
  if (account.bestRank >= tier) return;
  account.bestRank = tier;
  account.bestRankDate = FormatDate(ToGameTime(utcNow), "dd.MM.yyyy");
}

}  // namespace

int64_t Entry::ValueOf(int category) const {
  const std::array<int64_t, StatBase> points{score, xp, ep, bp};
  return category < StatBase ? points[category] : stats[category - StatBase];
}

RankingStore::RankingStore(ServerContext& server) : server(server) {
  OnCommand(server, CmdRankingRequest, [this](ShipCombat& ship, int category) {
    ship.Send(TargetRankingData, {ToJson(ViewFor(ship.playerId, category))});
  });
  server.events.accountApplied.Connect([this](ShipCombat& ship) { ApplyOnJoin(ship); });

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
  if (server.clock.Time() >= nextRecompute) Recompute();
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
  std::ranges::sort(byScore, [](const Entry& a, const Entry& b) {
    return a.score != b.score ? a.score > b.score : a.id < b.id;
  });
  AssignPlaces();

  for (ShipCombat& ship : server.ships.AllShips()) {
    ShowRank(ship);
    RaiseBestRank(*ship.account, ship.rankTier, server.clock.UtcNow());
  }
}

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

// Sorting 20,000 entries for each request took a frame 74 ms in a burst of them, and sorting them once for
// each category after every recomputation still 1 ms a category: the asker's place is counted instead.
const RankingStore::Order& RankingStore::OrderOf(int category) {
  Order& order = orders[category];
  if (!order.values.empty() || byScore.empty()) return order;
  ++ordersMade;
  order.values.reserve(byScore.size());
  for (const Entry& entry : byScore) order.values.push_back(entry.ValueOf(category));
  for (int index = 0; index < Count(byScore); ++index) {
    if (Count(order.top) == TopRows && !order.Ahead(index, order.top.back())) continue;
    if (Count(order.top) == TopRows) order.top.pop_back();
    const auto at =
        std::ranges::upper_bound(order.top, index, [&](int a, int b) { return order.Ahead(a, b); });
    order.top.insert(at, index);
  }
  return order;
}

RankingStore::Standing RankingStore::StandingOf(const Order& order, int index) const {
  Standing standing{.place = 1};
  for (int other = 0; other < Count(order.values); ++other) {
    if (other == index) continue;
    if (order.Ahead(other, index)) {
      ++standing.place;
      if (standing.ahead < 0 || order.Ahead(standing.ahead, other)) standing.ahead = other;
    } else if (standing.behind < 0 || order.Ahead(other, standing.behind)) {
      standing.behind = other;
    }
  }
  return standing;
}

RankRow RankingStore::RowOf(int index, int place, int category, int askerId) const {
  const Entry& entry = byScore[index];
  const int tier = category == RankScoreCategory ? entry.tier : 0;
  return {place, entry.name, tier, entry.ValueOf(category), entry.id == askerId};
}

RankView RankingStore::ViewFor(int accountId, int category) {
  if (byScore.empty()) Recompute();
  category = Clamp(category, 0, Count(RankCategories) - 1);
  const Order& order = OrderOf(category);

  RankView view{.cat = category, .total = Count(order.values)};
  for (int place = 1; place <= Count(order.top); ++place)
    view.top.push_back(RowOf(order.top[place - 1], place, category, accountId));
  if (const Entry* own = Get(accountId)) {
    const int index = static_cast<int>(own - byScore.data());
    const Standing standing = StandingOf(order, index);
    view.listPos = standing.place;
    if (standing.place > TopRows) {
      if (standing.place - 1 > TopRows)
        view.near.push_back(RowOf(standing.ahead, standing.place - 1, category, accountId));
      view.near.push_back(RowOf(index, standing.place, category, accountId));
      if (standing.behind >= 0)
        view.near.push_back(RowOf(standing.behind, standing.place + 1, category, accountId));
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

  const auto below = std::ranges::equal_range(byScore, own.tier - 1, std::greater(), &Entry::tier);
  const auto above = std::ranges::equal_range(byScore, own.tier + 1, std::greater(), &Entry::tier);
  if (!below.empty()) view.lowerTop = below.front().score;
  if (!above.empty()) view.upperNeed = above.back().score;
}

}  // namespace saltmere

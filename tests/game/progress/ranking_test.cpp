/*
 * Checks the ranking from score to tier to the view that a client receives. Accounts are planted
 * with chosen values, RankingStore::Recompute puts them in order, and a view is taken either
 * straight from the store with ViewFor or through a client's request and its JSON answer. Changed
 * values show up only after a recomputation, which a test calls for or lets the server reach by
 * skipping time. The last tests cover the score, elite goal and achievement range functions
 * without a world.
 */
#include <gmock/gmock.h>

#include "game/data/ranks.h"
#include "game/progress/progress_services.h"
#include "game/progress/protocol.h"
#include "game/progress/standing.h"
#include "platform/core/json.h"
#include "platform/core/random.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

using testing::ElementsAre;

// Pulls one field out of the rows, so that a whole column can be compared in one expectation.
template <class Field>
std::vector<Field> Column(const std::vector<RankRow>& rows, Field RankRow::*field) {
  std::vector<Field> column;
  for (const RankRow& row : rows) column.push_back(row.*field);
  return column;
}

struct Ranking : testing::Test {
  RankingStore& Store() { return world.Server().ProgressRules().ranking; }

  // Plants the values in the account only; the ranking does not know them until it is next worked
  // out.
  void Open(const std::string& name, int64_t xp, int bp = 0, int64_t ep = 0) {
    PlayerAccount& account = world.Account(name);
    account.stock.emplace();
    std::tie(account.xp, account.achievementPoints, account.elitePoints) = std::tie(xp, bp, ep);
  }
  // The account with the id n stands in place n.
  void OpenMany(int count) {
    // Place 1 gets 99,900 experience and each later place 100 less. This gives scores of 999, 998
    // and so on, with no ties up to place 999.
    for (int place = 1; place <= count; ++place) Open(fmt::format("Kaptan{}", place), 100 * (1000 - place));
    Store().Recompute();
  }

  RankView Ask(TestClient& player, int category) {
    const auto& answers = player.Record(TargetRankingData);
    player.Send(CmdRankingRequest, category);
    // at(0) and value() throw when no answer came or it could not be parsed, so a silent server
    // fails the test there.
    return ParseJson<RankView>(std::get<0>(answers.at(0)).text).value();
  }

  TestWorld world;
};

TEST_F(Ranking, ScoresGiveTiersAndTheAdministratorsStandOutside) {
  Open("Birinci", 1'000'000, 10);
  Open("Ikinci", 250'000, 20, 100'000);
  Open("Ucuncu", 80'000, 2, 200'000);
  Open("Yeni", 0);
  Open("Yardimci", 9'000'000);
  TestClient& helper = world.JoinSubAdmin("Yardimci");
  TestClient& second = world.Join("Ikinci");

  // A category below the range is answered with the rank score.
  const RankView view = Ask(second, -5);
  // The scores fit experience / 100, times 1 + 0.05 for each achievement point, times 1 + elite
  // points / 200,000. Ikinci has 2500 x 2 x 1.5 = 7500, and Ucuncu 800 x 1.1 x 2 = 1760. Yardimci
  // would lead with 9,000,000 experience but is not listed.
  EXPECT_THAT(Column(view.top, &RankRow::value), ElementsAre(15'000, 7500, 1760, 0));
  // Yeni stands fourth, a place that is worth tier 18 in a fuller table, but a score of zero gives
  // tier 1.
  EXPECT_THAT(Column(view.top, &RankRow::tier), ElementsAre(19, 18, 18, 1));
  EXPECT_THAT(Column(view.top, &RankRow::me), ElementsAre(false, true, false, false));
  // upperNeed is the score of the player above, 15,000. lowerTop is -1 because nobody stands in
  // the tier below.
  EXPECT_EQ(std::tie(view.myPos, view.upperNeed, view.lowerTop), std::tuple(2, 15'000, -1));
  EXPECT_STREQ(RankName(second.Ship()), "Deniz Lordu");

  EXPECT_EQ(Ask(helper, 0).myTier, 0);
  EXPECT_STREQ(RankName(helper.Ship()), "Yönetici");
}

TEST_F(Ranking, LiveValuesCountWithinHalfAMinuteAndTheBestTierOnlyRises) {
  Open("Veli", 5000);
  TestClient& ali = world.Join("Ali");
  ali.OnServer().xp = 6000;
  world.Skip(31s);
  EXPECT_EQ(ali.Ship().rankTier, RankCount);

  // A tie goes to the older account.
  world.Account("Veli").xp = 6000;
  // Both now have 6000 and Veli's account is the older, so ali drops to tier 18. The best tier
  // keeps its 19 and the date on which it was reached, although a day has passed.
  world.Skip(24h);
  const RankView view = Ask(ali, 0);
  EXPECT_EQ(std::tie(view.myTier, view.bestTier, view.bestDate), std::tuple(18, 19, "01.03.2026"));
  // Veli leads now but has not joined in this test, and his best rank stays unset.
  EXPECT_EQ(world.Account("Veli").bestRank, 0);
}

TEST_F(Ranking, TiersWidenAndTheRowsAroundAPlayerNeverRepeatTheTop) {
  OpenMany(326);
  // Counted from the top, tier k ends at place k x k: 1, 4, 9 and so on. The 18th ends at 324, so
  // 325 is the first place in tier 1.
  for (const auto& [place, tier] :
       {std::pair{1, 19}, {4, 18}, {5, 17}, {9, 17}, {10, 16}, {324, 2}, {325, 1}}) {
    EXPECT_EQ(Store().Get(place)->tier, tier) << place;
  }
  // The first ten places are already in the top list. Place 10 therefore has no rows of its own,
  // place 11 leaves out its upper neighbour, and place 326 has none below.
  const std::pair<int, std::vector<int>> Cases[] = {
      {10, {}}, {11, {11, 12}}, {50, {49, 50, 51}}, {326, {325, 326}}};
  for (const auto& [place, near] : Cases)
    EXPECT_EQ(Column(Store().ViewFor(place, 0).near, &RankRow::pos), near);

  const RankView sixth = Store().ViewFor(6, 0);
  // Place 6 is in tier 17, which runs from 5 to 9. The tier above ends with place 4, whose score
  // is 996, and the tier below begins with place 10 at 990.
  EXPECT_EQ(std::tie(sixth.upperNeed, sixth.lowerTop), std::tuple(996, 990));
}

TEST_F(Ranking, OtherCategoriesKeepTheRankOrderAmongEquals) {
  OpenMany(3);
  world.Account("Kaptan3").statWrecks = 7;
  Store().Recompute();
  // 99 is brought down to the last category, 9. Kaptan1 and Kaptan2 are equal at zero there and
  // keep their rank order; listPos is the place in this category, myPos the one in the ranking.
  const RankView view = Store().ViewFor(3, 99);
  EXPECT_THAT(Column(view.top, &RankRow::name), ElementsAre("Kaptan3", "Kaptan1", "Kaptan2"));
  EXPECT_THAT(Column(view.top, &RankRow::tier), testing::Each(0));
  EXPECT_EQ(std::tie(view.cat, view.listPos, view.myPos), std::tuple(9, 1, 3));
}

TEST_F(Ranking, OneOrderOfACategoryServesEveryAskerUntilItIsWorkedOutAgain) {
  OpenMany(40);
  TestClient& third = world.Join("Kaptan3");
  TestClient& last = world.Join("Kaptan40");
  world.Step();
  const auto& thirdAnswers = third.Record(TargetRankingData);
  const auto& lastAnswers = last.Record(TargetRankingData);
  const auto place = [](const auto& answers) {
    return ParseJson<RankView>(std::get<0>(answers.back()).text).value().listPos;
  };

  // The frames after a recomputation put one category in order each, and the askers wait for none.
  Store().Recompute();
  const int made = Store().OrdersMade();
  // Sent through net and followed by a single Step, the three requests meet the server in the same
  // frame and have to share one order.
  third.net.Send(CmdRankingRequest, 1);
  last.net.Send(CmdRankingRequest, 1);
  last.net.Send(CmdRankingRequest, 1);
  world.Step();
  EXPECT_LE(Store().OrdersMade(), made + 2) << "the askers' category, and one more in the frame";
  EXPECT_EQ(std::pair(place(thirdAnswers), place(lastAnswers)), std::pair(3, 40));
  EXPECT_EQ(lastAnswers.size(), 2u) << "the ranking has no pace of its own";

  for (int frame = 0; frame < Count(RankCategories); ++frame) world.Step();
  EXPECT_EQ(Store().OrdersMade(), made + Count(RankCategories));
  // Every category is already in order by now, so a whole round of requests must not raise the
  // count.
  for (int category = 0; category < Count(RankCategories); ++category) last.Send(CmdRankingRequest, category);
  EXPECT_EQ(Store().OrdersMade(), made + Count(RankCategories)) << "each category is ordered once";
  world.Skip(1s);
  // Well above the leader's 99,900, so the next order must put the last player first. An order
  // kept from before the recomputation would still give 40.
  last.OnServer().xp = 1'000'000;
  Store().Recompute();
  last.Send(CmdRankingRequest, 1);
  EXPECT_LE(Store().OrdersMade(), made + Count(RankCategories) + 2)
      << "the asker's, and one more in the frame";
  EXPECT_EQ(place(lastAnswers), 1);
}

// Each answer is counted from the category's values; it must read as the category put in order would,
// with equal values in the order of the rank score.
TEST_F(Ranking, EveryPlaceAndItsNeighboursAreThoseOfTheCategoryInOrder) {
  // The fixed seed repeats the same values on every run. The narrow ranges are deliberate: 60
  // players share five experience values and at most six of the others, which forces many ties.
  Random random(7);
  for (int n = 1; n <= 60; ++n) {
    Open(fmt::format("Kaptan{}", n), 1000 * random.Range(0, 4), random.Range(0, 3), random.Range(0, 2));
    PlayerAccount& account = world.Account(fmt::format("Kaptan{}", n));
    account.statNpcKills = random.Range(0, 5);
    account.statChests = random.Range(0, 1);
  }
  Store().Recompute();
  // Entries are used through this span and through pointers into it until the end of the test, so
  // the store must not be recomputed in between.
  const std::span<const RankingStore::Entry> byScore = Store().Sorted();
  const auto row = [&](const std::vector<const RankingStore::Entry*>& order, int place, int category,
                       int asker) {
    const RankingStore::Entry& entry = *order[place - 1];
    // Tiers are shown only in the rank score category; elsewhere the expected tier is 0.
    return std::tuple(place, entry.name, category == RankScoreCategory ? entry.tier : 0,
                      entry.ValueOf(category), entry.id == asker);
  };
  const auto rows = [](const std::vector<RankRow>& view) {
    std::vector<std::tuple<int, std::string, int, int64_t, bool>> all;
    for (const RankRow& each : view) all.emplace_back(each.pos, each.name, each.tier, each.value, each.me);
    return all;
  };
  for (int category = 0; category < Count(RankCategories); ++category) {
    std::vector<const RankingStore::Entry*> order;
    for (const RankingStore::Entry& entry : byScore) order.push_back(&entry);
    // Starting from the score order, a stable sort by value leaves equal entries as they were,
    // which is the tie rule the store has to follow.
    std::ranges::stable_sort(order, std::greater(),
                             [&](const auto* entry) { return entry->ValueOf(category); });
    for (int place = 1; place <= Count(order); ++place) {
      const int asker = order[place - 1]->id;
      const RankView view = Store().ViewFor(asker, category);
      SCOPED_TRACE(fmt::format("category {}, place {}", category, place));
      std::vector<std::tuple<int, std::string, int, int64_t, bool>> top, near;
      for (int shown = 1; shown <= 10; ++shown) top.push_back(row(order, shown, category, asker));
      if (place > 10) {
        // One neighbour on each side, cut off at the top ten and at the end of the list: place 11
        // gives 11 and 12, place 60 gives 59 and 60.
        for (int shown = std::max(11, place - 1); shown <= std::min(place + 1, Count(order)); ++shown)
          near.push_back(row(order, shown, category, asker));
      }
      EXPECT_EQ(view.listPos, place);
      EXPECT_EQ(view.total, Count(order));
      EXPECT_EQ(rows(view.top), top);
      EXPECT_EQ(rows(view.near), near);
    }
  }
}

TEST(Standing, AHugeScoreStopsAtTheLargestNumber) {
  // The product does not fit 64 bits and must stop at LongMax, since a wrapped score could put the
  // best player last.
  EXPECT_EQ(ComputeRankScore(LongMax, IntMax, LongMax), LongMax);
}

TEST(Standing, AReachedStepBeginsTheNext) {
  const EliteGoal first = NextEliteDesign(0);
  // Having exactly the points needed counts as having reached the goal, so the next one starts
  // from there with a fraction of 0.
  const EliteGoal second = NextEliteDesign(first.need);
  EXPECT_GT(second.design, first.design);
  EXPECT_EQ(std::tie(second.prevNeed, second.fraction), std::tuple(first.need, 0));
  // With no goal left, the design is -1 and not a valid index.
  EXPECT_EQ(NextEliteDesign(LongMax).design, -1);

  // A bound belongs to the range it opens: 10 points give 10 to 25, not 0 to 10. Past the last
  // step both ends are 100,000, a range of no width.
  for (const auto& [points, from, to] : {std::tuple{0, 0, 10}, {10, 10, 25}, {150'000, 100'000, 100'000}}) {
    EXPECT_EQ(std::pair(BpRange(points).from, BpRange(points).to), std::pair(from, to));
  }
}

}  // namespace
}  // namespace saltmere

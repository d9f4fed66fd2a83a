/*
 * Holds the built-in game data to values written out by hand, so that a changed number, name or
 * formula shows up as a failed test. Some tests ask through a GameData of their own, others call
 * the catalogues' functions directly; they share no state and can run in any order. Besides fixed
 * values they try the edges, such as numbers before the first entry or past the last, and check
 * that catalogues agree where one refers to another. The Turkish texts are compared letter by
 * letter, so rewording one means changing it here too.
 */
#include <gmock/gmock.h>

#include <set>

#include "game/data/calendar.h"
#include "game/data/cannon_db.h"
#include "game/data/design_centers.h"
#include "game/data/game_data.h"
#include "game/data/market_db.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/population_kinds.h"
#include "game/data/quest_db.h"
#include "game/data/ship_design_db.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Game time runs three hours ahead of UTC, so 21:00 on 31 December is already 00:00 on 1 January.
// One tick earlier still belongs to the old day, month and year.
TEST(Calendar, TheGameDayTurnsAtNineInTheEveningUtc) {
  const Ticks midnight = ToTicks({2025, 12, 31, 21, 0, 0});
  EXPECT_EQ(DayKey(midnight - 1), 20251231);
  EXPECT_EQ(DayKey(midnight), 20260101);
  EXPECT_EQ(MonthKey(midnight), 202601);
  // The last tick of the day must lead back to its first, which shows that the whole day shares
  // one start.
  EXPECT_EQ(GameDayStart(midnight + TicksPerDay - 1), midnight);
  EXPECT_EQ(ShortStamp(midnight + 5 * TicksPerMinute), "01.01 00:05");
  EXPECT_EQ(TimeText(midnight - 1), "31.12.2025 23:59");
}

// The argument is in minutes. Zero is no empty text but the word for "unlimited"; 120 drops its
// minutes and 59 its hours.
TEST(Calendar, DurationsLeaveOutWhatIsZero) {
  EXPECT_EQ(FormatDuration(0), "Süresiz");
  EXPECT_EQ(FormatDuration(59), "59 dk");
  EXPECT_EQ(FormatDuration(120), "2 sa");
  EXPECT_EQ(FormatDuration(61), "1 sa 1 dk");
}

TEST(Cannons, AreNamedWithTheirLevelAndOnlyTheIceBreakerIsSpecial) {
  const GameData data;
  EXPECT_EQ(data.CannonFullName(2), "III. Seviye Derebeyi Topu");
  EXPECT_EQ(data.CannonFullName(6), "25 Kiloluk Top");
  // Below the first cannon the level is an empty text. Levels repeat from one group of cannons to
  // the next: numbers 2 and 5 are both III.
  EXPECT_STREQ(CannonDB::LevelText(-1), "");
  EXPECT_STREQ(CannonDB::LevelText(5), "III");
  EXPECT_EQ(data.Specials().size(), 1u);
  EXPECT_FLOAT_EQ(data.SpecialBonus(CannonDB::IceBreakerCannon, IceCannon), 0.1f);
  // The bonus belongs to the pair of cannon and ammunition: the same cannon gets nothing with
  // another kind.
  EXPECT_EQ(data.SpecialBonus(CannonDB::IceBreakerCannon, SnowCannon), 0);
}

TEST(Stock, SlotsThatAreNoAmmunitionReadAsNothing) {
  const GameData data;
  // The numbers -1 and 99 lie outside the slots, while the three between them are real slots that
  // hold no ammunition. The joined text is empty only if name, damage and icon all are.
  for (const int slot : {-1, StockArmor, StockScout, StockEagle, 99}) {
    EXPECT_EQ(data.AmmoName(slot) + data.AmmoDamageText(slot) + AmmoIcon(slot), "") << slot;
    EXPECT_EQ(data.AmmoDamage(slot), 0);
  }
  // StockCount is the first number past the end; here the name is a question mark and not an empty
  // text.
  EXPECT_EQ(data.StockName(StockCount), "?");
  EXPECT_EQ(data.ItemName(ItemEagle), "Kartal Gözü");
  // The point separates thousands: this is one thousand, not one.
  EXPECT_EQ(data.AmmoDamageText(Harpoon3), "1.000 hasar");
}

TEST(Market, FillsEveryTabAndTellsOfAllButTheCannonsAndTheIceKey) {
  const GameData data;
  std::set<int> ids;
  std::set<MarketDB::Category> tabs;
  for (const MarketDB::Product& product : data.Products()) {
    ids.insert(product.id);
    tabs.insert(product.category);
    const bool untold = product.kind == MarketDB::Kind::Cannon || product.id == 18;
    // Compared both ways, so a cannon that gains a story fails just as a product that lacks one
    // does.
    EXPECT_EQ(*MarketDB::StoryOf(product) == '\0', untold) << product.id;
    // Only for stock products is the item a stock slot, so the name and icon can be looked up by
    // it for them alone.
    if (product.kind != MarketDB::Kind::Stock) continue;
    EXPECT_EQ(product.name, data.StockName(product.item));
    EXPECT_EQ(product.icon, StockIcon(product.item));
  }
  // A set counts a repeated id once: if one of 42 products took another's id, 41 would be left.
  EXPECT_EQ(ids.size(), 42u);
  EXPECT_EQ(tabs.size(), MarketDB::CategoryNames.size());
  EXPECT_EQ(data.FindProduct(19), nullptr);
}

TEST(Market, AVipPaysLessInGoldAndPearlsButNotForTheVipPack) {
  using enum Currency;
  const struct {
    Currency currency;
    int price;
    int paid;
  } cases[] = {{Gold, 1000, 950}, {Coral, 100, 95}, {Gold, 10, 10},
               {Gold, 0, 1},      {Gem, 100, 100},  {Cookie, 100, 100}};
  // The discount is 5 %: 1000 becomes 950, and for 10 the 9.5 comes out as 10. A VIP pays at least
  // 1, even where the price is 0, while without VIP that 0 stays 0.
  for (const auto& [currency, price, paid] : cases) {
    EXPECT_EQ(PriceOf({.currency = currency, .price = price}, true), paid);
    EXPECT_EQ(PriceOf({.currency = currency, .price = price}, false), price);
  }
  EXPECT_EQ(PriceOf({.kind = MarketDB::Kind::Vip, .price = 100}, true), 100);
}

TEST(Designs, ListTheBonusesThatTheyHave) {
  using namespace ShipDesignDB;
  // ElementsAre also checks the order, so moving a line in the list fails here.
  EXPECT_THAT(BonusLines(1), ElementsAre("Top kapasitesi +30", "Zıpkın doldurma süresi -25%", "Can +50.000",
                                         "Gemi hızı +50", "Zıpkın menzili +3", "Yelken slotu +2"));
  EXPECT_THAT(BonusLines(5), ElementsAre("Can +5.000"));
  EXPECT_THAT(BonusLines(ShipDesignDB::Count), IsEmpty());
  EXPECT_TRUE(IsSprite(-1));
  EXPECT_EQ(CannonCapacity(BlackPearlDesign), 120);
  EXPECT_THAT(Normals(), ElementsAre(0, 1, 2, 3, 4, 15, 16, 17, 18, 19, 20, 21));
  // Not the length of Normals, which has twelve entries: 5 matches the unbroken run from 0 to 4,
  // before the numbers jump to 15.
  EXPECT_EQ(NormalCount(), 5);
}

TEST(DesignCenters, TakeOnlyWellFormedLinesAndTheLastOfEachDesign) {
  // Design 3 comes twice and the later line wins, its trailing note and carriage return ignored.
  // The others are refused: 4 for its double space, 7 for its decimal comma, 8 for its missing
  // second number.
  const DesignCenters centers("3 9 9\n3 0.25 -1.5 note\r\n4  1 2\n7 1,5 2\n8 1\n");
  EXPECT_EQ(centers.TryGet(3), Vec2(0.25f, -1.5f));
  for (const int design : {4, 7, 8}) EXPECT_FALSE(centers.TryGet(design));
}

TEST(DesignCenters, MeasureTheHullAloneWhenThereIsEnoughOfIt) {
  // With 4999 low vertices the high one at (9, 5, 12) still counts, and the middle of the extent
  // is (1 + 9) / 2 = 5 and (2 + 12) / 2 = 7. The next low vertex makes 5000 and the high one is
  // left out: (1 + 3) / 2 = 2 and (2 + 4) / 2 = 3. It is the middle of the outermost points, not
  // an average, which would lie close to (1, 0, 2).
  std::vector<Vec3> vertices(4998, Vec3(1, 0, 2));
  vertices.push_back({3, 0.6f, 4});
  vertices.push_back({9, 5, 12});
  EXPECT_EQ(DesignCenters::MeasureHullCenter(vertices), Vec3(5, 0, 7));
  vertices.push_back({1, 0, 2});
  EXPECT_EQ(DesignCenters::MeasureHullCenter(vertices), Vec3(2, 0, 3));
  EXPECT_EQ(DesignCenters::MeasureHullCenter({}), Vec3(0));
}

TEST(Quests, StateTheirObjectivesAndNameOnlyTargetsThatExist) {
  const GameData data;
  // The result of FindQuest is used unchecked, so pass only ids that exist; 17, for one, gives
  // null.
  const auto objective = [&](int id) { return data.FindQuest(id)->ObjectiveText(data); };
  EXPECT_EQ(objective(1), "5 x Iguana öldür");
  EXPECT_EQ(objective(3), "3 x Korsan Gemisi batır");
  EXPECT_EQ(objective(4), "20 x pırıltı topla");
  EXPECT_EQ(objective(5), MapData::Get(1).name + " haritasına git");
  EXPECT_EQ(objective(7), "25 x canavar avla");
  EXPECT_EQ(data.FindQuest(17), nullptr);

  EXPECT_EQ(data.Quests().size(), 20u);
  for (const QuestDB::Quest& quest : data.Quests()) {
    // A target may be empty or a creature; what remains has to be one of the autopilot's NPC
    // names, spelled the same.
    if (quest.target.empty() || MonsterDB::IsCreatureName(quest.target)) continue;
    EXPECT_THAT(ApNpcNames(), testing::Contains(quest.target));
  }
}

// Within a tier each step adds a fixed share of the tier's first ship: 12 % hit points, 8 %
// damage, 10 % rewards. Ship 10 is nine steps up, so 6000 * 2.08 = 12480. The highest damage is
// 1.3 times the lowest, rounded: 1296 gives 1685. In these samples tiers 1 and 2 pay gold, 3 and 4
// coral.
TEST(NumberedShips, GrowByStepsAndStartAnewInEachTier) {
  using namespace NpcGemiDB;
  const auto values = [](int n) {
    return std::array{Tier(n), Hp(n), MinDmg(n), MaxDmg(n), Gold(n), Coral(n), Xp(n)};
  };
  EXPECT_THAT(values(1), ElementsAre(1, 6000, 500, 650, 6000, 0, 600));
  EXPECT_THAT(values(10), ElementsAre(1, 12480, 860, 1118, 11400, 0, 1140));
  EXPECT_THAT(values(12), ElementsAre(2, 20160, 1296, 1685, 19800, 0, 1980));
  EXPECT_THAT(values(30), ElementsAre(3, 83200, 3784, 4919, 0, 1140, 8550));
  EXPECT_THAT(values(31), ElementsAre(4, 80000, 3200, 4160, 0, 1500, 9000));
  EXPECT_THAT(values(41), ElementsAre(4, 176000, 5760, 7488, 0, 3000, 18000));
  // Numbers out of range are drawn to the nearest end, 1 or 41. Tier 4 therefore has eleven ships,
  // 31 to 41.
  EXPECT_EQ(values(IntMin), values(1));
  EXPECT_EQ(values(99), values(41));
}

TEST(NpcKinds, TheNumberedShipsLieBetweenTheNamedOnesAndTheSnowman) {
  EXPECT_EQ(NpcKindName(6), "Gemi 1");
  EXPECT_EQ(NpcKindName(22), "Admiral 16");
  EXPECT_EQ(NpcKindName(46), "Gemi 41");
  EXPECT_EQ(NpcKindName(47), "Kardan Adam");
  EXPECT_EQ(NpcKindName(48), "NPC 48");
  // Kind 22 is the 17th numbered ship, as kind 6 is the first: six steps into tier 2, 18000 * 1.72
  // = 30960.
  EXPECT_EQ(NpcDefaultsOf(22).hp, 30960);
  EXPECT_EQ(NpcDefaultsOf(22).range, 23);
  // A kind past the last gets the Black Pearl's defaults, though its name is made from its number.
  EXPECT_EQ(NpcDefaultsOf(48).hp, NpcDefaultsOf(KindBlackPearl).hp);
  EXPECT_EQ(ApNpcNames().size(), 48u);
  EXPECT_EQ(ApNpcDefault().size(), 47u);

  const GameData data;
  // Population kinds have a numbering of their own: 26 here is the ship that is NPC kind 22 above.
  EXPECT_EQ(PopulationKind::Name(data, 26), "Admiral 16 (kat 2)");
  EXPECT_EQ(PopulationKind::Name(data, PopulationKind::Rackham), "Rackham");
  for (int kind = 0; kind < PopulationKind::KindCount; ++kind)
    EXPECT_NE(PopulationKind::Name(data, kind), "");
}

TEST(Monsters, EachTierHasItsCreatures) {
  EXPECT_THAT(MonsterDB::ForTier(1), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(MonsterDB::ForTier(2), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(MonsterDB::ForTier(3), ElementsAre(3, 4, 5, 6, 7, 8, 9));
  EXPECT_THAT(MonsterDB::ForTier(4), ElementsAre(6, 7, 8, 9, 10, 11, 12, 13));
  // A tier that does not exist gives species 0 and not an empty list.
  EXPECT_THAT(MonsterDB::ForTier(0), ElementsAre(0));
  EXPECT_FALSE(MonsterDB::IsCreatureName("Kızıl Ejder"));
}

}  // namespace
}  // namespace saltmere

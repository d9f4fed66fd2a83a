/*
 * Rolls loot tables and checks what comes out: shares of many rolls against the weights, exact
 * lists where a roll leaves no choice, and the texts made from entries and rolls. Tables are
 * either written out in the test or fetched by key, in which case the document's table goes before
 * a built-in one. The fixture's random source has a fixed seed, so a test sees the same numbers on
 * each run.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "game/data/economy_document.h"
#include "game/data/game_data.h"
#include "game/data/loot_tables.h"
#include "game/data/loot_text.h"
#include "game/data/stock.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

using namespace LootDB;
using enum LootType;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int ManyRolls = 100'000;

bool OwnsAll(int) { return true; }

class Loot : public testing::Test {
 protected:
  // Without an owns function a design is given as a design; with one that says yes, it is refunded
  // or exchanged.
  std::vector<Roll> RollOnce(std::vector<Entry> entries, float mul = 1, const OwnsDesign& owns = {}) {
    return RollTable({"", std::move(entries)}, random, mul, owns);
  }

  // How often each id comes, in percent of the rolls.
  std::map<int, double> Shares(const Table& table, const OwnsDesign& owns = {}) {
    std::map<int, double> shares;
    for (int i = 0; i < ManyRolls; ++i) {
      // Each roll adds 0.001 points to its id whatever its type, so a table passed here needs
      // distinct ids. The shares may add up to more than 100, since groups are rolled separately.
      for (const Roll& roll : RollTable(table, random, 1, owns)) shares[roll.id] += 100.0 / ManyRolls;
    }
    return shares;
  }

  GameData data;
  Random random{1};
};

TEST_F(Loot, AChestGivesExactlyOneItemByItsWeight) {
  const Table chest = Get(data, LootKey::Chest);
  int iceBalls = 0;
  for (int i = 0; i < ManyRolls; ++i) {
    const std::vector<Roll> rolls = RollTable(chest, random, 1, OwnsAll);
    ASSERT_EQ(rolls.size(), 1u);
    ASSERT_NE(rolls[0].type, Design);
    iceBalls += rolls[0].id == IceCannon;
  }
  EXPECT_NEAR(100.0 * iceBalls / ManyRolls, 32.2, 0.5);
}

TEST_F(Loot, AGroupsWeightsCountOutOfAtLeastAHundred) {
  // Group 1 has a weight of 40 out of 100, so it gives nothing in 60% of rolls. In group 2 the -90
  // counts as 0 and the rest add up to 200, which makes 150 into 75% and 50 into 25%. Entries
  // without a group each use their own chance.
  auto shares = Shares({"",
                        {{Stock, 0, 1, 1, 40, 1},
                         {Stock, 1, 1, 1, 150, 2},
                         {Stock, 2, 1, 1, -90, 2},
                         {Stock, 3, 1, 1, 50, 2},
                         {Stock, 4, 1, 1, 100},
                         {Stock, 5, 1, 1, 0},
                         {Stock, 6, 1, 1, 10, -1}}});
  const double expected[] = {40, 75, 0, 25, 100, 0, 10};
  for (int id = 0; id < Count(expected); ++id) EXPECT_NEAR(shares[id], expected[id], 0.6) << id;
}

TEST_F(Loot, SingleEntriesComeFirstAndThenGroupsAsTheyAppear) {
  // Gold has no group and comes first although it is listed last. Group 5 precedes group 2 because
  // it appears earlier; the group's number does not matter.
  EXPECT_THAT(RollOnce({{Xp, 0, 1, 1, 100, 5}, {Ep, 0, 1, 1, 100, 2}, {Gold, 0, 1, 1}}),
              ElementsAre(Roll{Gold, 0, 1}, Roll{Xp, 0, 1}, Roll{Ep, 0, 1}));
}

TEST_F(Loot, TheMultiplierRoundsToEvenSparesCannonsAndSaturates) {
  // Halves go to the even neighbour: 3 x 1.5 = 4.5 becomes 4, while 3 x 2.5 = 7.5 becomes 8 in the
  // next check.
  EXPECT_THAT(RollOnce({{Gold, 0, 3, 3}}, 1.5f), ElementsAre(Roll{Gold, 0, 4}));
  EXPECT_THAT(RollOnce({{Stock, 0, 3, 3}, {Cannon, 0, 1, 1}}, 2.5f),
              ElementsAre(Roll{Stock, 0, 8}, Roll{Cannon, 0, 1}));
  // An amount that rounds to 0 is left out of the result instead of being listed as 0.
  EXPECT_THAT(RollOnce({{Gold, 0, 1, 1}}, 0.4f), IsEmpty());
  EXPECT_THAT(RollOnce({{Gold, 0, 2'000'000'000, IntMax}}, 3.4f), ElementsAre(Roll{Gold, 0, IntMax}));
}

TEST_F(Loot, AmountsIncludeBothBoundsInEitherOrder) {
  std::set<int> amounts;
  for (int i = 0; i < 200; ++i) amounts.insert(RollAmount({Gold, 0, 10, 7}, random));
  EXPECT_THAT(amounts, ElementsAre(7, 8, 9, 10));
}

TEST_F(Loot, AnOwnedDesignIsRefundedOrExchangedWithinItsGroup) {
  const Table prize = Get(data, LootKey::Lottery(0));
  EXPECT_EQ(RollsText(data, RollTable(prize, random)),
            "Uçan Hollandalı tasarımı, 1 Kanlı Mojo, 1.500 Mojo Şişesi");
  EXPECT_EQ(RollText(data, RollTable(prize, random, 2, OwnsAll)[0]), "45.000 İnci (tasarım zaten vardı)");
  // An upper amount of 0 leaves an owned design without a refund, and with no group there is
  // nothing to exchange it for.
  EXPECT_THAT(RollOnce({{Design, 4, 1, 0}, {Gold, 0, 1, 1, 0}}, 1, OwnsAll), IsEmpty());

  // The design wins each time by its weight of 100, but it is owned and pays no refund. The choice
  // then passes to the rest of the group, and as both weigh 0 they share it evenly.
  auto shares =
      Shares({"", {{Design, 4, 1, 0, 100, 1}, {Stock, 0, 1, 1, 0, 1}, {Stock, 1, 1, 1, 0, 1}}}, OwnsAll);
  EXPECT_NEAR(shares[0], 50, 1);
  EXPECT_NEAR(shares[1], 50, 1);
}

TEST_F(Loot, PickingOneWeighsTheWholeTable) {
  const Table mojo = Get(data, LootKey::Mojo);
  int gold = 0;
  for (int i = 0; i < ManyRolls; ++i) gold += mojo.entries.at(PickOne(mojo, random)).type == Gold;
  // PickOne returns an index and ignores groups: gold weighs 10 of 110 in all, about 9.1%. With no
  // positive weight to choose from it returns -1.
  EXPECT_NEAR(100.0 * gold / ManyRolls, 100.0 * 10 / 110, 0.4);
  EXPECT_EQ(PickOne({}, random), -1);
  EXPECT_EQ(PickOne({"", {{Gold, 0, 1, 1, -5}}}, random), -1);
}

TEST_F(Loot, KeysFindTheDocumentsTableOrABuiltInOne) {
  data.Apply(
      {.tables = {{"dragon", {{Gem, 0, 9, 9}}}},
       .eventNpcs = {{.id = "d", .kind = 15, .target = EventNpc::TargetMonster}, {.id = "p", .kind = 1}}});
  const std::pair<const char*, const char*> cases[] = {
      {"blackpearl", "300.000 İnci, 150.000 Tecrübe Puanı"},
      {"dragon", "9 Mercan"},
      {"ev:d", "100.000 İnci, 50.000 Tecrübe Puanı"},
      {"ev:p", "35.000 Altın, 1.200 Tecrübe Puanı"},
      {"admiral:0", "28.800 Altın, 2.880 Tecrübe Puanı"},
      {"mon:5", "180 İnci, 750 Tecrübe Puanı"},
      {"lottery:2", "10 Korsan Kralı Topu (depoda), 750 Mojo Şişesi"},
  };
  for (const auto& [key, text] : cases) {
    // A table carries the key it was asked for, even when it is a built-in one shared by a kind.
    EXPECT_EQ(Get(data, key).key, key);
    EXPECT_EQ(RollsText(data, RollTable(Get(data, key), random)), text);
  }
  // A key that leads nowhere gives an empty table, not an error. Keys are matched by case, so
  // Chest is not chest.
  for (const char* key :
       {"Chest", "npc:x", "npc:5", "mon:17", "ev:gone", "admiral:1", "lottery:3", "coupon:A"}) {
    EXPECT_THAT(Get(data, key).entries, IsEmpty()) << key;
  }
  EXPECT_EQ(Get(data, LootKey::EventGift("p")).entries, Get(data, LootKey::Gift).entries);
  EXPECT_TRUE(IsOverridden(data, "dragon"));
  EXPECT_FALSE(IsOverridden(data, "ev:d"));
}

TEST_F(Loot, EveryKnownKeyHasATableOfThingsThatExist) {
  EXPECT_EQ(data.Sources().size(), 15u + 47 + 14 + 3);
  EXPECT_EQ(data.Catalog().size(), 6u + 19 + 10 + 3 + 12);
  for (const Source& source : data.Sources()) {
    const Table table = Get(data, source.key);
    EXPECT_FALSE(table.entries.empty()) << source.key;
    for (const Entry& entry : table.entries) EXPECT_TRUE(ItemExists(entry.type, entry.id)) << source.key;
  }
}

// A chance of 100% is shown only for an entry in a group. Numbers use a point for thousands and a
// comma for decimals, a design shows no amount, and unknown ids or types still give a readable
// text.
TEST_F(Loot, EntriesReadAsAmountNameAndChance) {
  const std::pair<Entry, const char*> cases[] = {
      {{Pearl, 0, 500, 500}, "500 İnci"},
      {{Pearl, 0, 500, 500, 100, 1}, "500 İnci (%100)"},
      {{Gold, 0, 1000, 3000, 12.5f, 1}, "1.000-3.000 Altın (%12,5)"},
      {{Design, 15, 1, 100'000, 7}, "Siyah İnci tasarımı (%7)"},
      {{Stock, 19, 1, 1}, "1 Stok 19"},
      {{Cannon, -1, 1, 1}, "1 Top -1"},
      {{LootType{10}, 0, 1, 1}, "1 ?"},
  };
  for (const auto& [entry, text] : cases) EXPECT_EQ(EntryText(data, entry), text);
  EXPECT_EQ(IconOf(Cannon, 10) + IconOf(Xp, 0), "");
}

}  // namespace
}  // namespace saltmere

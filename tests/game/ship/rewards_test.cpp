/*
 * Checks what players gain, from loot, credits, points and the change of day, at the limits where
 * sums overflow, shares are rounded or an account is not at sea. Gains are given straight on the
 * server, and after a step the tests read them from the ship, its toasts or, after a crash, the
 * restored account.
 */
#include <gmock/gmock.h>

#include "duel.h"
#include "game/data/economy_document.h"
#include "game/data/economy_store.h"
#include "game/data/quest_db.h"
#include "game/ship/ship_services.h"

namespace saltmere {
namespace {

struct Rewards : Duel, testing::Test {
  // Replaces the whole economy document, so that this one table is all the loot there is.
  void SetChest(std::vector<LootDB::Entry> entries) {
    LootDB::Data document;
    document.tables.push_back({"chest", std::move(entries)});
    world.Context().economy.Replace(document);
  }

  // Duel is a base and so is built first; its world is ready when this is set.
  LootGrants& loot = world.Server().ShipRules().loot;
};

TEST_F(Rewards, GainsStopAtTheLargestNumber) {
  SetChest({{LootType::Gold, 0, 2'000'000'000, 2'000'000'000}, {LootType::Stock, 99, 1, 1}});
  // Two grants of 2,000,000,000 alone pass the largest int, 2,147,483,647. The gold must stop
  // there, also when more is awarded afterwards.
  for (int i = 0; i < 2; ++i) loot.ServerGrantLoot(a.OnServer(), "chest", 3.4f, "Sandık", LootToast::Off);
  AwardGold(a.OnServer(), 35'000);
  ServerGrantVip(a.OnServer(), LongMax, true);
  world.Step();
  EXPECT_EQ(*a.Ship().gold, IntMax);
  EXPECT_EQ(FormatDate(a.Ship().vipUntil, "dd.MM.yyyy HH:mm"), "31.12.9999 00:00");
}

TEST_F(Rewards, SharedLootFollowsTheDamageOfThoseStillAtSea) {
  SetChest({{LootType::Gold, 0, 10, 10}, {LootType::Design, 4, 1, 1}});
  TestClient& gone = world.Join("Can");
  DamageLedger ledger;
  ledger.Add(a.OnServer(), 200);
  ledger.Add(gone.OnServer(), 5000);
  ledger.Add(b.OnServer(), 100);
  ledger.Add(a.OnServer(), 100);
  // With the 5000 of the one who left struck out, 400 remain: 300 for one, 100 for the other. Of
  // ten gold, 7.5 becomes 8 and 2.5 becomes 2, so all ten are handed out. The design is not
  // shared, and the larger share does not win it.
  gone.Leave();

  loot.ShareLoot("chest", ledger, "Batırıldı", b.OnServer().AsTarget(), nullptr);
  world.Step();
  EXPECT_EQ(a.LastToast(), "Batırıldı! Hasar payın %75: +8 Altın");
  EXPECT_EQ(*b.Ship().gold, 1'000'002);
  EXPECT_FALSE(a.Ship().OwnsDesign(4));
}

TEST_F(Rewards, ACreditReachesAnAccountThatHasNeverSailedWithoutCostingItsStarterHoldings) {
  const int id = world.Account("Can").id;
  const LootDB::Roll prize[] = {RollOf(Currency::Gold, 5), {LootType::Stock, StockMojo, 3}};
  EXPECT_TRUE(loot.Credit(id, prize, "Kazandın"));
  EXPECT_TRUE(loot.Credit(a.Id(), prize, "Kazandın"));
  // No account has this number, so the credit reports failure.
  EXPECT_FALSE(loot.Credit(77, prize, ""));
  world.Step();
  world.CrashAndRestart();

  for (const char* name : {"Can", "Ali"}) {
    TestClient& player = world.Join(name);
    // The starting 1,000,000 and the 5 credited, alike for the one who never sailed and the one at
    // sea.
    EXPECT_EQ(*player.Ship().gold, 1'000'005);
    EXPECT_EQ(player.Ship().Stock(StockMojo), 3);
    EXPECT_TRUE(player.HasLogLine("01.03 15:00  Kazandın"));
  }
}

TEST_F(Rewards, PointsAnnounceWhatTheyOpenOnce) {
  // The first 20 points lead from 249,990 to 250,010 and past the mark; the second 20 start beyond
  // it and must stay silent.
  AddXp(a.OnServer(), 249'990);
  for (int i = 0; i < 2; ++i) {
    AddXp(a.OnServer(), 20);
    AddElitePoints(a.OnServer(), i == 0 ? 200'000 : 1);
  }
  world.Step();
  EXPECT_THAT(a.toasts,
              testing::ElementsAre("Korsanlık Level 3 sınavına girebilirsin! Görevler penceresinden al.",
                                   testing::StartsWith("Tebrikler! ")));
}

TEST_F(Rewards, TheDayChangesAtNineUtcAndTakesTheDailyQuestsWithIt) {
  for (const QuestDB::Quest& quest : QuestDB::BuiltIn()) a.OnServer().quests.Add({quest.id, 0, QuestClaimed});
  a.OnServer().SetApUsed(600);
  world.SkipTo({2026, 3, 1, 20, 59, 45});
  EXPECT_EQ(*a.Ship().apUsedToday, 600);

  // From 20:59:45 to 21:00:11. The daily quests are dropped even though they were claimed, and the
  // others stay.
  world.Run(26s);
  EXPECT_EQ(*a.Ship().apUsedToday, 0);
  EXPECT_EQ(Count(a.Ship().quests), std::ranges::count(QuestDB::BuiltIn(), false, &QuestDB::Quest::daily));
}

}  // namespace
}  // namespace saltmere

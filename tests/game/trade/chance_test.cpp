/*
 * Plays the two mojo cauldrons and the monthly login bonus on a simulated server. The tests put
 * stock and prize tables straight onto the server, send commands as players, move the clock, and
 * compare toasts, views and saved accounts. The game's day turns at 21:00 UTC, so most clock jumps
 * land just after that hour.
 */
#include "harbour.h"

namespace saltmere {
namespace {

using testing::ElementsAre;

struct Cauldrons : Harbour {
  // The stock is set to exactly the bottles thrown, so a correct throw leaves 0.
  TestClient& Thrower(const std::string& name, int bottles) {
    TestClient& client = world.Join(name);
    client.OnServer().stock.Set(StockBloodMojo, bottles);
    client.Send(CmdLuckRitual, bottles);
    return client;
  }

  // Replaces the whole list of tables, not just the mojo one. The edit runs before this returns,
  // so holding the entries by reference is enough.
  void SetMojoTable(std::vector<LootDB::Entry> entries) {
    EditEconomy([&](LootDB::Data& economy) { economy.tables = {{"mojo", entries}}; });
  }
};

TEST_F(Cauldrons, TheDrawComesAMinuteAfterMidnightAndOnlyOnce) {
  // Half a minute past local midnight, with the draw due at 00:01, hence the 30 seconds left.
  world.SkipTo({2026, 3, 1, 21, 0, 30});
  TestClient& ali = Thrower("Ali", 5);
  EXPECT_EQ(Trade().lottery.AdminStatus(), "Şans Kazanı: bugün 1 oyuncu, 5 Kanlı Mojo atıldı");
  EXPECT_NEAR(Trade().lottery.ViewFor(ali.Id()).secondsLeft, 30, 1);
  world.SkipTo({2026, 3, 1, 21, 1});
  EXPECT_TRUE(ali.HasToast(
      "TEBRİKLER! Şans Kazanı çekilişinde 1. oldun: Uçan Hollandalı tasarımı, 1 Kanlı Mojo, 1.500 Mojo Şişesi"));

  world.CrashAndRestart();
  world.Run(3s);
  const LotteryView view = Trade().lottery.ViewFor(ali.Id());
  EXPECT_THAT(view.lastResults, ElementsAre("1|Ali"));
  EXPECT_EQ(std::tuple(view.lastDate, view.myTickets), std::tuple("01.03.2026", 0));
  // The restart comes after the draw, and a second payout would show here as 3000.
  EXPECT_EQ(world.SavedAccount(ali.Id()).stock->at(StockMojo), 1500);
}

TEST_F(Cauldrons, TicketsWeighTheDrawAndNobodyWinsTwice) {
  TestClient& ali = world.Join("Ali");
  TestClient& veli = world.Join("Veli");
  int firsts = 0;
  for (int draw = 0; draw < 100; ++draw) {
    for (TestClient* client : {&ali, &veli}) client->OnServer().stock.Set(StockBloodMojo, 9);
    // Amounts are forced into 1 to the stock of 9: -3 becomes 1 and 500 becomes 9, which makes the
    // 10 tickets below.
    Ask(ali, CmdLuckRitual, -3);
    Ask(veli, CmdLuckRitual, 500);
    ASSERT_EQ(Trade().lottery.ViewFor(0).totalTickets, 10);
    ASSERT_EQ(Trade().lottery.DrawNow(), 2);
    firsts += Trade().lottery.ViewFor(0).lastResults[0] == "1|Ali";
  }
  // Ali holds 1 ticket of 10, so about 10 first places in 100 draws are expected. The bounds leave
  // room for chance but would catch an even split.
  EXPECT_THAT(firsts, testing::AllOf(testing::Gt(2), testing::Lt(22)));
}

TEST_F(Cauldrons, AnAbsentWinnerIsPaidAfterDaysOfDowntime) {
  const int id = Thrower("Ali", 1).Id();
  // With no first prize and one second prize, the only thrower must come 2nd.
  EditEconomy([](LootDB::Data& economy) { economy.lotteryWinners = {0, 1, 0}; });
  world.Step();
  // Moves only the clock, so the draw falls due while the server is not running and must be made
  // up for at the next start.
  world.time.Advance(3 * 24 * 3600);
  world.CrashAndRestart();
  world.Run(5s);
  const PlayerAccount winner = world.SavedAccount(id);
  EXPECT_EQ(std::tuple(winner.stock->at(StockBloodMojo), winner.cannonDepot[8]), std::tuple(0, 25));
  EXPECT_THAT(winner.logbook.back(), testing::HasSubstr("  Şans Kazanı çekilişinde 2. oldun: 25 "));
}

TEST_F(Cauldrons, ARitualBuysTheMissingBottles) {
  SetMojoTable({{LootType::Gold, 0, 10, 10}});
  TestClient& ali = world.Join("Ali");
  const auto& results = ali.Record(TargetMojoResultRpc);
  ali.OnServer().stock.Set(StockMojo, 10);
  ali.OnServer().coral = 1000;
  // 25 bottles less the 10 owned leaves 15 to buy at 100 pearls each. 1000 pearls are too few;
  // 2000 leave 500.
  EXPECT_EQ(Ask(ali, CmdMojoRitual, 25), "Yeterli Mojo Şişesi yok! Eksik 15 şişe için 1.500 inci gerekiyor.");
  ali.OnServer().coral = 2000;
  EXPECT_EQ(Ask(ali, CmdMojoRitual, 25), "");
  ali.Send(CmdLuckRitual, 1);
  EXPECT_EQ(ali.LastToast(), "") << "both cauldrons share one pause";

  EXPECT_EQ(std::tuple(ali.Ship().Stock(StockMojo), *ali.Ship().coral), std::tuple(0, 500));
  EXPECT_EQ(*ali.Ship().gold, StartGold + 250);
  EXPECT_TRUE(ali.HasLogLine("Mojo Kazanı: 25 şişe atıldı (1.500 inci ile 15 şişe)"));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_THAT(std::get<2>(results[0]), ElementsAre(250));
}

TEST_F(Cauldrons, ADesignComesOnceAndAnEmptyCauldronTakesNothing) {
  TestClient& ali = world.Join("Ali");
  ali.OnServer().stock.Set(StockMojo, 100);
  SetMojoTable({{LootType::Design, 4, 1, 500}});
  Ask(ali, CmdMojoRitual, 5);
  EXPECT_TRUE(ali.Ship().OwnsDesign(4));
  Ask(ali, CmdMojoRitual, 5);

  // No prize can come from these: an empty table, an entry whose last number is 0, and the design
  // won above with 0 in place of its 500 pearls.
  const std::vector<LootDB::Entry> barren[] = {
      {}, {{LootType::Gold, 0, 1, 1, 0}}, {{LootType::Design, 4, 1, 0}}};
  for (const auto& entries : barren) {
    SetMojoTable(entries);
    EXPECT_EQ(Ask(ali, CmdMojoRitual, 5), "Mojo Kazanı'nda şu an çıkabilecek bir ganimet yok.");
  }
  EXPECT_EQ(std::tuple(ali.Ship().Stock(StockMojo), *ali.Ship().coral), std::tuple(90, StartPearls + 500));
}

using LoginCalendar = Harbour;

TEST_F(LoginCalendar, TheTenthClaimOpensTheChest) {
  TestClient& ali = world.Join("Ali");
  const auto& offers = ali.Record(TargetLoginBonusRpc);
  EXPECT_EQ(Ask(ali, CmdClaimLoginBonus), "Aylık giriş bonusu: +10.000 Altın");
  EXPECT_EQ(Ask(ali, CmdClaimLoginBonus), "Bugünün ödülünü zaten aldın.");
  for (int day = 2; day <= 9; ++day) {
    // 21:01 UTC on the day before is already 00:01 of this day.
    world.SkipTo({2026, 3, day - 1, 21, 1});
    Ask(ali, CmdClaimLoginBonus);
  }
  const int pearls = ali.Ship().coral;
  // Passes two midnights, so one day goes unclaimed. The count stays at 9, as the chest depends on
  // claims and not on dates.
  world.Skip(48h);
  EXPECT_EQ(offers.back(), std::tuple(9, 9, true));
  EXPECT_EQ(Ask(ali, CmdClaimLoginBonus),
            "Aylık giriş bonusu: +5 Mojo Şişesi  •  10. giriş hediye sandığı açıldı!");

  const PlayerAccount saved = world.SavedAccount(ali.Id());
  const std::vector<int>& stock = *saved.stock;
  EXPECT_EQ(std::tuple(stock[StockMojo], stock[StockTeleport], stock[StockBloodMojo]),
            std::tuple(15, 1'000'003, 1));
  EXPECT_EQ(saved.coral, pearls + 5000);
}

TEST_F(LoginCalendar, AFullMonthWaitsForTheNext) {
  world.Account("Ali").loginMonth = 202603;
  // 28 claims fill the month. It is written before the player connects, so that the login already
  // finds it.
  world.Account("Ali").loginClaims = 28;
  TestClient& ali = world.Connect("Ali");
  const auto& offers = ali.Record(TargetLoginBonusRpc);
  world.Run(1s);
  EXPECT_EQ(Ask(ali, CmdClaimLoginBonus), "Bugünün ödülünü zaten aldın.");
  world.SkipTo({2026, 3, 31, 21});
  world.Skip(1h);
  // Exactly one offer, the one for April: logging in during the full month sent none.
  EXPECT_THAT(offers, ElementsAre(std::tuple(0, 0, true)));
}

TEST_F(LoginCalendar, IsOfferedAgainOnReturningToAShipLeftAtSea) {
  TestClient& ali = world.Join("Ali");
  const NetId ship = ali.Ship().Id();
  ali.OnServer().autopilotOn = true;
  ali.Leave();
  TestClient& back = world.Connect("Ali");
  // Recording starts before the world runs, so an offer made during the return is counted.
  const auto& offers = back.Record(TargetLoginBonusRpc);
  world.Run(11s);
  ASSERT_EQ(back.Ship().Id(), ship);
  EXPECT_EQ(offers.size(), 1u);
}

}  // namespace
}  // namespace saltmere

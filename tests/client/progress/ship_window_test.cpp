/*
 * Checks the ship window's tabs: statistics and their breakdowns, storage, designs, renaming,
 * ranking and the change of e-mail address. Some tests call the statistic functions directly on a
 * ship; others click through the window and read the server's state. The e-mail test also needs a
 * local mail relay, which must exist before the world is built.
 */
#include "cabin.h"
#include "client/login/login_ui.h"
#include "client/progress/ship_stats.h"
#include "client/progress/storage_tab.h"
#include "game/account/account_services.h"
#include "game/data/ship_design_db.h"
#include "game/data/stock.h"
#include "game/progress/progress_services.h"
#include "support/mail_relay.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::ElementsAre;

struct ShipWindows : Cabin {
  const ShipStat& Stat(std::string_view label) {
    // The result isn't compared with the end, so the label must match an existing statistic
    // exactly.
    return *std::ranges::find(ShipStats(), label, &ShipStat::label);
  }
  std::vector<std::string> Breakdown(std::string_view label) {
    std::vector<std::string> values;
    for (const TipLine& line : Stat(label).breakdown(ali.OnServer())) values.push_back(line.val);
    return values;
  }
};

TEST_F(ShipWindows, ANewShipsStatistics) {
  std::vector<std::string> values;
  // The first five statistics are skipped; the list below begins with the sixth.
  for (const ShipStat& stat : ShipStats().subspan(5)) values.push_back(stat.value(ali.Ship()));
  EXPECT_THAT(values, ElementsAre("60 / 60", "+%10", "%80", "40,0", "6,00 sn", "4,00 sn", "15,0",
                                  "80.000 / 80.000", "800", "0 / 1", "35"));
}

TEST_F(ShipWindows, EveryStoredItemIsDescribedWhole) {
  OpenShip("Depo");
  for (const StorageItem& item : StorageItems()) {
    EXPECT_TRUE(ali.Shows(item.desc)) << item.name;
    // Measured with the width and font size given here, so a description that wraps to too many
    // lines fails by name.
    EXPECT_LE(Gui::TextHeight(item.desc, LabelStyle.Size(11).Padded(0), StorageDescSize.x), StorageDescSize.y)
        << item.name;
  }
}

TEST_F(ShipWindows, BreakdownsListWhatAppliesAndNothingElse) {
  ShipCombat& ship = ali.OnServer();
  EXPECT_THAT(Breakdown("Gemi Hızı"), ElementsAre("800", "800"));
  ship.hp = 20'000;
  ship.speedPercent = 150;
  ship.sailShip.Set(0, 1);
  // (800 + 25) × 1.5 × 0.5 = 618.75, shown as 619. A bonus that doesn't apply has no line, as the
  // plain 800 above shows.
  EXPECT_THAT(Breakdown("Gemi Hızı"), ElementsAre("800", "+25", "×1,5", "×0,5", "619"));
  ship.eagleOn = true;
  // 40 × 1.15 = 46.
  EXPECT_THAT(Breakdown("Top Menzili"), ElementsAre("40,0", "40,0", "×1,15", "46,0"));
  ship.achievementPoints = 10;
  ship.xp = 1234;
  // 1234 xp count as 12 points, and 12 × 1.5 × 1 = 18. The last line is the place in the ranking.
  EXPECT_THAT(Breakdown("Rütbe"), ElementsAre("12", "×1,5", "×1", "18", "1."));
  ship.designId = 1;
  // A quarter off 4 seconds leaves 3.
  EXPECT_THAT(Breakdown("Zıpkın Doldurma"), ElementsAre("4,00 sn", "-25%", "3,00 sn"));

  // Without cannons there is no range to show and no reload time to break down.
  ship.cannonShip.Set(0, 0);
  EXPECT_EQ(Stat("Top Menzili").value(ship), "-");
  EXPECT_THAT(Breakdown("Hasar"), ElementsAre("-%10", ""));
  EXPECT_THAT(Breakdown("Yükleme Hızı"), ElementsAre());
}

TEST_F(ShipWindows, AStatisticExplainsItselfAfterAMomentAndForAWhile) {
  OpenShip();
  ali.Hover(ali.PlaceOf("Gemi Hızı"));
  // Hovering alone isn't enough at first: the explanation comes after a short rest and goes again
  // by itself.
  EXPECT_FALSE(ali.Shows("Temel gemi hızı"));
  world.Run(0.6s);
  EXPECT_TRUE(ali.Shows("Temel gemi hızı"));
  world.Run(5s);
  EXPECT_FALSE(ali.Shows("Temel gemi hızı"));
}

TEST_F(ShipWindows, OnlyAnOwnedDesignCanBeApplied) {
  // One bit per design: 0 and 1 are owned, and bit 3 marks the one that is up for auction.
  ali.OnServer().ownedDesigns = 0b0011;
  ali.OnServer().auctionDesigns = 0b1000;
  OpenShip();
  ali.Click("Tasarımı değiştir");
  ali.Click(ali.Ship().data.DesignName(3));
  // The button carries the reason instead of "Uygula", and pressing it must change nothing.
  ali.Click("Müzayede tezgahında");
  EXPECT_EQ(ali.OnServer().designId, 0);
  ali.Click(ali.Ship().data.DesignName(1));
  ali.Click("Uygula");
  EXPECT_EQ(ali.OnServer().designId, 1);
  EXPECT_TRUE(ali.Shows("Gemi tasarımı değişti: "));
  EXPECT_TRUE(ali.Shows("Tasarımı değiştir"));

  ali.OnServer().elitePoints = 200'000;
  ali.Click("Elit Seviye");
  ali.Click("Elit Gemiler");
  // The second elite ship isn't to be had with these points, so its button leaves the design
  // alone; the first one works.
  ali.Click("Uygula", 1);
  EXPECT_EQ(ali.OnServer().designId, 1);
  ali.Click("Uygula", 0);
  EXPECT_EQ(ali.OnServer().CurDesign().elite, 1);
}

TEST_F(ShipWindows, ARenameIsCheckedAsItIsTypedAndFollowedByTheRememberedLogin) {
  OpenShip();
  ali.Click("Kullanıcı adını değiştir");
  ali.Fill("rename_box", "Ba");
  // The message comes from the same rule the server's accounts use. The name must be one it
  // refuses, since the result is dereferenced.
  EXPECT_TRUE(ali.Shows(*AccountStore::ValidateName("Ba")));
  ali.Click("Değiştir");
  ali.Fill("rename_box", "Barbaros");
  ali.Click("Değiştir");
  EXPECT_TRUE(ali.Shows("Kaptan: Barbaros"));
  // The waiting time is a day and has already begun to run down.
  EXPECT_TRUE(ali.Shows("Tekrar değiştirme: 23 sa 59 dk")) << ali.AllText();
  // Otherwise the next login would be tried under the old name.
  EXPECT_EQ(ali.Client().Login().username, "Barbaros");
}

TEST_F(ShipWindows, TheRankingFollowsItsFilterAndTellsTheWayUp) {
  PlayerAccount& first = world.Account("Birinci");
  first.xp = 1'000'000;
  first.achievementPoints = 10;
  ali.OnServer().xp = 750'000;
  world.Account("Ali").statWrecks = 4321;
  // The accounts were changed directly, so the ranking is worked out anew before the window asks
  // for it.
  world.Server().ProgressRules().ranking.Recompute();

  OpenShip("Sıralama");
  // 1,000,000 xp count as 10,000 points, and 10 achievement points raise that by half to 15,000.
  // Passing it therefore takes 15,001, the number at the end of this test.
  EXPECT_TRUE(ali.Shows("15.000"));
  ali.Click("Gemi Enkazları");
  world.Run(0.5s);  // as soon as the server takes another request
  EXPECT_TRUE(ali.Shows("4.321"));
  ali.Click("Sıralamadaki Yerin");
  EXPECT_TRUE(ali.Shows("onu geçmek için 15.001 Rütbe Puanı'na ihtiyacın var")) << ali.AllText();
}

// A base class because bases are built in the order listed: the relay is ready when Cabin's
// constructor receives its certificate file. As a member of EmailBoxes it would be built too late.
struct WithRelay {
  MailRelay relay;
};

struct EmailBoxes : WithRelay, Cabin {
  EmailBoxes() : Cabin({.caFile = relay.CaFile()}) {}
};

TEST_F(EmailBoxes, TheAddressChangesWithTheMailedCode) {
  world.dir.Write("mail_settings.json", relay.SettingsJson());
  // The server keeps the full address in the account, while the ship carries the masked form for
  // display, so both are set.
  world.Account("Ali").email = "ali@example.com";
  ali.OnServer().emailMasked = "al***@example.com";
  OpenShip();
  ali.Click("E-postayı değiştir");
  ali.Click("Kod Gönder");
  ASSERT_TRUE(WaitUntil([&] { return !relay.Mails().empty(); }));
  // The mail can arrive before the client has shown the answer, so the screen is stepped until the
  // code box appears.
  ASSERT_TRUE(WaitUntil([&] {
    ali.Step();
    return ali.Shows("Onay kodu");
  }));

  ali.Fill("email_new", "yeni@example.com");
  // One digit short: this press must not be answered as a wrong code, and the mailed code still
  // works afterwards.
  ali.Fill("email_code", "12345");
  ali.Click("Değiştir");
  EXPECT_FALSE(ali.Shows("Kod yanlış"));
  ali.Fill("email_code", relay.Mails().back().Code());
  ali.Click("Değiştir");
  EXPECT_EQ(world.Account("Ali").email, "yeni@example.com");
  EXPECT_TRUE(ali.Shows("E-posta: ye***@example.com"));
}

}  // namespace
}  // namespace saltmere

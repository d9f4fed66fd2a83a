/*
 * Plays through the fleet window as a leader, a crewman and a player without a fleet, clicking
 * captions on Ali's screen. Fleets, owners and applications are put straight into the server's
 * state, the window is then opened on a tab, and the effect of each click is read back from the
 * server's fleet or from the text on the screen. The fixture's own Click waits before it acts,
 * while ali.Click does not, so calls to the server go through the first. Many captions occur more
 * than once, and an index or a neighbour then says which is meant.
 */
#include <gmock/gmock.h>

#include "client/app/game_screen.h"
#include "client/ui/session.h"
#include "game/population/tower_services.h"
#include "support/client/test_screen.h"
#include "support/game/fleet_scene.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct FleetWindowTest : testing::Test {
  Session& GetSession() { return ali.Screen().GetSession(); }

  // The short run gives the window time to get its data. The index 0 takes the first match, as a
  // tab's caption can appear again in its page.
  void Open(const char* tab) {
    GetSession().windows.Open(WindowCode::Fleet);
    world.Run(0.2s);
    ali.Click(tab, 0);
  }

  // These wait out the server's throttle first.
  void Click(const char* label) {
    world.Run(0.4s);
    ali.Click(label);
  }
  void ClickNear(const char* label, const char* neighbour) {
    world.Run(0.4s);
    ali.ClickNear(label, neighbour);
  }

  Fleets::Fleet& Lead() {
    // The first name leads, so Ali is the leader here, Can is members[1] and Veli comes last.
    return FleetById(world, MakeFleet(world, "KB", "Kara Bayrak", {"Ali", "Can", "Veli"}));
  }

  TestWorld world;
  TestScreen ali{world, "Ali"};
};

TEST_F(FleetWindowTest, APlayerSearchesAppliesAndThenFoundsHisOwn) {
  MakeFleet(world, "DZ", "Deniz Kurtları", {"Veli"});
  MakeFleet(world, "SH", "Şahinler", {"Can"});
  Open("Filo Ara");
  // The tag is typed in small letters and must still find "DZ".
  ali.Fill("fleet_stag", "dz");
  ali.Press(Key::Enter);
  Click("Başvur");
  EXPECT_EQ(FleetById(world, 1).apps.size(), 1u);
  EXPECT_FALSE(ali.Shows("Şahinler")) << "the same query is answered again";
  Click("Başvuruyu geri çek");
  EXPECT_THAT(FleetById(world, 1).apps, IsEmpty());

  // Exactly the fee and nothing over, so the founding must work at the limit.
  ali.OnServer().gold = Fleets::CreateFee;
  Click("Filo Kur");
  ali.Fill("fleet_cname", "Kara Bayrak");
  ali.Fill("fleet_ctag", "kb");
  ali.Fill("fleet_cdesc", "Rüzgar bizden yana");
  Click("Filo Kur");
  // The two fleets made at the start have the ids 1 and 2, so Ali's is 3.
  EXPECT_EQ(FleetById(world, 3).desc, "Rüzgar bizden yana");
  EXPECT_TRUE(ali.Shows("Filoyu kurdu")) << ali.AllText();
  Click("Üye işlemleri");
  // The founding is no member's affair, so this filter of the log comes up empty.
  EXPECT_TRUE(ali.Shows("Kayıt yok."));
}

TEST_F(FleetWindowTest, AnUnsavedDescriptionOutlastsTheRefreshes) {
  Fleets::Fleet& fleet = Lead();
  fleet.desc = "eski";
  Open("Açıklama");
  ali.Fill("fleet_desc", "taslak");
  // Giving up the change brings back the stored text, not an empty field.
  Click("Vazgeç");
  EXPECT_TRUE(ali.Shows("eski"));
  ali.Fill("fleet_desc", "yeni");
  // The refreshes that arrive in these four seconds must not overwrite the draft; the save then
  // sends what was typed.
  world.Run(4s);
  Click("Kaydet");
  EXPECT_EQ(fleet.desc, "yeni");
}

TEST_F(FleetWindowTest, TheLeaderManagesMembersAndConfirmsWhatCannotBeUndone) {
  Fleets::Fleet& fleet = Lead();
  fleet.apps = {{world.Account("Efe").id, "Efe", "01.03 15:00"}};
  Open("Başvurular (1)");
  Click("Onayla");
  // An assertion, because the code below indexes into the members.
  ASSERT_EQ(fleet.members.size(), 4u);

  Click("Üyeler");
  ClickNear("Rütbe ▾", "Can");
  Click("Subay yap");
  EXPECT_EQ(fleet.members[1].rank, Fleets::RankOfficer);
  EXPECT_FALSE(ali.Shows("Onay")) << "the rows under the menu get none of its clicks";
  EXPECT_FALSE(ali.Shows("OYUNCU PROFİLİ"));

  // Blanks are dropped and case is ignored, so " EL " leaves only Veli, and the captions "Profil"
  // and "At" are then his.
  ali.Fill("fleet_mfilter", " EL ");
  Click("Profil");
  EXPECT_TRUE(ali.Shows("[KB] Veli"));
  Click("At");
  Click("Onay");
  EXPECT_EQ(fleet.members.size(), 3u);
  EXPECT_FALSE(ali.Shows("OYUNCU PROFİLİ"));

  Click("Filodan ayrıl");
  // The question lapses within these five seconds, so the next click asks again and does not
  // leave. Only the click on the question itself does.
  world.Run(5s);
  Click("Filodan ayrıl");
  EXPECT_EQ(*ali.Ship().fleetId, 1);
  Click("Emin misin? Tıkla");
  EXPECT_TRUE(ali.Shows("Katılmak için bir filo ara"));
}

// Folded as the server tells names apart: "ırmak" finds Irmak, and so do fullwidth letters.
TEST_F(FleetWindowTest, TheMemberFilterFindsANameHoweverItsLettersAreWritten) {
  MakeFleet(world, "KB", "Kara Bayrak", {"Ali", "Irmak", "Can"});
  Open("Üyeler");
  // A dotless i, a dotted capital after a blank, and fullwidth letters from the middle of the
  // name.
  for (const char* filter : {"ırmak", " İRMAK", "ｒｍａ"}) {
    ali.Fill("fleet_mfilter", filter);
    world.Run(0.2s);
    EXPECT_TRUE(ali.Shows("Irmak")) << filter;
    EXPECT_FALSE(ali.Shows("Can")) << filter;
  }
  ali.Fill("fleet_mfilter", "");
  world.Run(0.2s);
  EXPECT_TRUE(ali.Shows("Can"));
}

TEST_F(FleetWindowTest, GoldGoesThroughTheTreasuryToAMemberAndIntoATower) {
  Fleets::Fleet& fleet = Lead();
  TowerServices& rules = world.Server().TowerRules();
  rules.SpawnTowers();
  rules.sieges.ServerSetIslandOwner(0, fleet.id);
  IslandTower& tower = *rules.towers.Find("map0_tower2");
  // The slot has to be empty, or there would be nothing to build.
  rules.towers.EmptySlot(tower);
  ali.OnServer().gold = 150'000;
  // Joining and leaving gives Veli an account while he is offline, so the payment has to reach the
  // account and not a ship.
  world.Join("Veli").Leave();
  const int veliHad = world.Account("Veli").gold;

  Open("Hazine");
  ali.Click("1000", 0);
  // The field starts with "1000", and four backspaces clear it before the new amount is typed.
  for (int digit = 0; digit < 4; ++digit) ali.Press(Key::Backspace);
  ali.Type("150000");
  Click("Bağış yap");
  Click("Veli");
  Click("Altın öde");
  // All of the 150'000 went in and the 1000 paid to Veli came out.
  EXPECT_EQ(fleet.gold, 149'000);
  EXPECT_EQ(world.Account("Veli").gold, veliHad + 1000);

  Click("Donanma Adaları");
  Click("Kule 2");
  Click("Kule Dik");
  EXPECT_EQ(*tower.job, TowerDB::JobBuild);
  EXPECT_TRUE(ali.Shows("Lv1 • Can 3.000 / 60.000   —   Dikiliyor: 9 dk 59 sn kaldı")) << ali.AllText();
  EXPECT_EQ(GetSession().fleets.IslandTagOf(0), "KB");
  // The colour is asked of the client's copy of the tower, since it depends on who is looking.
  EXPECT_EQ(GetSession().net.Find<IslandTower>(tower.Id())->NameColor(), TagOwn);
}

TEST_F(FleetWindowTest, RelationsAreSetAndColourTheOtherFleet) {
  const int other = MakeFleet(world, "DZ", "Deniz Kurtları", {"Efe"});
  Fleets::Fleet& fleet = Lead();
  Open("Filo Ayarı");
  Click("Dost yap");
  EXPECT_EQ(GetSession().fleets.FleetColorFor(other), TagAlly);
  Click("Düşman yap");
  // Exactly one entry; the colour turns from ally to enemy with it, so the new relation replaces
  // the old one.
  EXPECT_THAT(fleet.enemies, ElementsAre(other));
  EXPECT_EQ(GetSession().fleets.FleetColorFor(other), TagEnemy);
  // The height of the drawn text tells how far a caption was shrunk to fit its button.
  const auto lettering = [&](const char* label) { return ali.FindAll(label).at(0).area.height; };
  EXPECT_GE(lettering("Düşmanlığı bitir"), 0.8f * lettering("Dost yap"))
      << "the longest label stays readable";
  Click("Kaldır");
  EXPECT_EQ(GetSession().fleets.FleetColorFor(other), TagNeutral);
  // The switch carries its present state as its caption, so clicking "KAPALI" turns friendly fire
  // on.
  Click("KAPALI");
  EXPECT_TRUE(fleet.friendlyFire);
}

TEST_F(FleetWindowTest, ACrewmanIsOfferedNoOfficersControls) {
  // Veli comes first and leads, which makes Ali a plain member.
  MakeFleet(world, "KB", "Kara Bayrak", {"Veli", "Ali", "Can"});
  Open("Üyeler");
  // Three rows with a profile button show that the list is drawn, so the missing controls below
  // are not just an empty page.
  EXPECT_EQ(ali.FindAll("Profil").size(), 3u);
  for (const char* control : {"Başvurular", "Rütbe ▾"}) EXPECT_FALSE(ali.Shows(control));
  Click("Hazine");
  EXPECT_FALSE(ali.Shows("Altın öde"));
  Click("Açıklama");
  EXPECT_FALSE(ali.Shows("Kaydet"));
}

}  // namespace
}  // namespace saltmere

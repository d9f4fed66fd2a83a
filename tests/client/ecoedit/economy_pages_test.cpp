/*
 * Edits the economy on the admin pages and checks what reaches a second, ordinary player. Input
 * changes a draft in the editor, saving sends that draft to the server, and the server hands the
 * new document to the connected clients. Most tests therefore open a page, fill its fields, save,
 * and only then read the player's data or act as the player. Some look into the draft itself, to
 * see what happens to it before or without a save.
 */
#include <gtest/gtest.h>

#include "client/admin/admin_windows.h"
#include "client/ecoedit/economy_windows.h"
#include "game/data/economy_rules.h"
#include "game/data/loot_tables.h"
#include "game/data/market_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/stock.h"
#include "game/data/tower_stats.h"
#include "game/ecoedit/protocol.h"
#include "game/trade/protocol.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

class EconomyPages : public testing::Test {
 protected:
  EconomyPages() {
    admin.GetPlatform();
    admin.Screen().Admin().panel.ToggleAdmin();
  }

  // Shows a page and runs a few frames, so that its fields and buttons are there before a test
  // looks for them.
  void Open(AdminMode mode) {
    admin.Screen().Admin().panel.Show(mode);
    admin.Steps(3);
  }

  // A number field has no selection, so it is emptied key by key.
  void Fill(const std::string& field, const std::string& text) {
    admin.Fill(field, "");
    // Ten presses are enough for ten digits, the length of the highest price, 2000000000.
    for (int digit = 0; digit < 10; ++digit) admin.Press(Key::Backspace);
    admin.Type(text);
  }

  // Needs an unsaved change. A failed assertion leaves only this helper, not the test that called
  // it, so the whole screen text is printed to explain the failures that follow.
  void Save() {
    admin.Click("Kaydet (herkese uygula) •");
    world.Run(0.1s);
    ASSERT_TRUE(admin.Shows("✔ Ekonomi ayarları kaydedildi ve herkese uygulandı.")) << admin.AllText();
  }

  // Has to stay first: the two clients below are built in this world and have to be gone before it
  // is.
  TestWorld world;
  TestScreen admin{world, "ADMIN"};
  TestClient& player = world.Join("Ali");
  // What a connected player plays by.
  const GameData& game = player.data;
};

TEST_F(EconomyPages, LookingAtThemChangesNothing) {
  const EconomyEditor& editor = admin.Screen().Economy().editor;
  // Relies on the economy pages standing together at the end of the enum, from Market on.
  for (int mode = static_cast<int>(AdminMode::Market); mode < AdminModeCount; ++mode)
    Open(static_cast<AdminMode>(mode));
  Open(AdminMode::Damage);
  for (const char* tab : {"Canavarlar", "Kuleler", "Toplar", "Gülleler"}) admin.Click(tab);
  EXPECT_FALSE(editor.ecoDirty);
  // Compares the contents too, because a page that altered the draft without raising the flag
  // would pass the check above.
  EXPECT_EQ(LootDB::DocumentToJson(editor.ecoEdit), LootDB::DocumentToJson(editor.data.Current()));
}

TEST_F(EconomyPages, EditsOutlastANewerDocumentAndAFailedSendingUntilTheyAreUndone) {
  EconomyEditor& editor = admin.Screen().Economy().editor;
  Open(AdminMode::Market);
  // Ten nines do not fit a 32-bit int; the field holds the price at 2000000000 instead of letting
  // it overflow.
  Fill("eco_mp1", "9999999999");
  // Goes straight to the server, past the editor, like a save made elsewhere. The player gets the
  // price 7 while the draft keeps its own.
  admin.GetSession().Send(CmdAdminEconomySave, {R"({"market":[{"id":1,"price":7}]})"});
  admin.Steps(4);
  ASSERT_EQ(game.FindProduct(1)->price, 7);
  EXPECT_EQ(editor.ecoEdit.market.at(0).price, 2'000'000'000);

  // The name alone is as long as the whole JSON may be, so the document around it exceeds the
  // limit and cannot be sent. The change has to stay marked as unsaved.
  editor.ecoEdit.names.push_back({"stock:3", std::string(MaxWireJson, 'x')});
  admin.Click("Kaydet (herkese uygula) •");
  EXPECT_TRUE(admin.Shows("Kaydedilmemiş değişiklik var."));

  admin.Click("Değişiklikleri Geri Al");
  EXPECT_FALSE(editor.ecoDirty);
  // Undoing goes to the newest published price, 7, not to the one the page showed when it was
  // opened.
  EXPECT_EQ(editor.ecoEdit.market.at(0).price, 7);
}

TEST_F(EconomyPages, APlayerPaysTheNewPrice) {
  Open(AdminMode::Market);
  Fill("eco_mp1", "1500");
  Save();
  // The closing bracket is part of the match: the market list holds the edited product and no
  // untouched ones.
  EXPECT_NE(LootDB::DocumentToJson(game.Current())
                .find(R"("market":[{"id":1,"price":1500,"currency":0,"hidden":false,"pack":0}])"),
            std::string::npos);
  const int gold = player.OnServer().gold;
  player.Send(CmdBuy, {1}, {1});
  EXPECT_EQ(player.OnServer().gold, gold - 1500);

  // Removing a product only hides it. It is then offered among the removed ones, and taking it
  // back brings its price of 1500 along, not the default.
  admin.ClickNear("Kaldır", "Oyuk Gülle");
  admin.Click("+ Ürün Ekle  ▾");
  admin.Click("kaldırılmış ürün");
  admin.Click("X");
  Save();
  EXPECT_FALSE(game.ProductHidden(1));
  EXPECT_EQ(game.FindProduct(1)->price, 1500);
}

TEST_F(EconomyPages, ACouponPaysAndCountsItsUse) {
  Open(AdminMode::Coupons);
  // Typed in small letters, but kept in capitals, as the field name with YAZ-30 further down
  // shows.
  Fill("eco_newcoupon", "yaz-30");
  Fill("eco_newcouponuses", "1");
  // Switches from "no expiry" to a date, which brings up the date fields filled in next.
  admin.Click("Süresiz");
  Fill("eco_newexpd", "31");
  Fill("eco_newexpm", "6");
  // June has 30 days, so the 31st is refused although day and month are each in range.
  EXPECT_TRUE(admin.Shows("Geçersiz tarih"));
  Fill("eco_newexpd", "15");
  Fill("eco_newexpy", "2030");
  Fill("eco_newexph", "20");
  admin.Click("+ Kupon Ekle");
  admin.Click("+ Satır Ekle");
  Fill("eco_cpamtcoupon:YAZ-30_0", "5000");
  Save();
  EXPECT_EQ(admin.GetSession().data.Current().coupons.at(0).expires, 640433735990000000);
  // Players are not sent the coupons, so the codes cannot be read from their copy; the server
  // checks a code when it is redeemed.
  EXPECT_TRUE(game.Current().coupons.empty());

  const int gold = player.OnServer().gold;
  player.Send(CmdRedeemCoupon, "YAZ-30");
  EXPECT_EQ(player.OnServer().gold, gold + 5000);
  // The coupon entry lies further down the menu, so the menu is scrolled before the click. Opening
  // the page again shows one use out of one allowed.
  admin.Wheel(admin.PlaceOf("PvP / PvE"), -20);
  admin.Click("Kupon Kodları", 0);
  EXPECT_TRUE(admin.Shows("1 / 1"));
}

TEST_F(EconomyPages, CombatIsTuned) {
  Open(AdminMode::Damage);
  Fill("npchp_npc:0", "50000");
  // The field takes a change in percent: -50 leaves 1 - 0.5 = 0.5 of the damage. The 3 at the end
  // is the stock number of HollowCannon, as in "am3" below.
  Fill("dmg_npc:0_3", "-50");
  EXPECT_TRUE(admin.Shows("x0.5 hasar"));
  admin.Click("Kuleler");
  Fill("twhp2", "777");
  admin.Click("Toplar");
  Fill("cn0_2", "44.5");
  admin.Click("Gülleler");
  Fill("am3", "99");
  Save();
  EXPECT_EQ(game.Current().npcStats.at(0).hp, 50000);
  EXPECT_EQ(LootDB::DamageMul(game, "npc:0", HollowCannon), 0.5f);
  EXPECT_EQ(TowerDB::Hp(game, 2), 777);
  EXPECT_EQ(game.Current().cannonStats.at(0).range, 44.5f);
  EXPECT_EQ(game.AmmoDamage(HollowCannon), 99);

  // A value equal to the default is dropped from the document rather than stored, so the list has
  // to be empty again.
  Fill("am3", std::to_string(DefaultAmmoDamage(HollowCannon)));
  Save();
  EXPECT_TRUE(game.Current().ammoStats.empty());
}

TEST_F(EconomyPages, ANewEventIsSpawnedByHand) {
  Open(AdminMode::EventNpcs);
  admin.Click("+ Etkinlik Ekle");
  // The search box has no text of its own to aim at. Half the height difference, added to the
  // place of "Vazgeç", gives a point midway between that button and the first "Ekle", which is
  // inside the box.
  admin.ClickAt(admin.PlaceOf("Vazgeç") +
                Vec2(0, admin.PlaceOf("Ekle", 0).y - admin.PlaceOf("Vazgeç").y) / 2.0f);
  admin.Type("kardan");
  admin.Click("Ekle", 0);
  // A copy, because the draft's list may be rebuilt by the edits and the save that follow, and a
  // reference into it would then dangle.
  const LootDB::EventNpc added = admin.Screen().Economy().editor.ecoEdit.eventNpcs.back();
  ASSERT_EQ(added.kind, KindSnowman);
  admin.ClickNear("◀", "Belirli aralıklarla");
  Fill("ev_cnt_" + added.id, "3");
  Save();
  admin.Click("Şimdi Doğur");
  EXPECT_TRUE(admin.Shows("✔ Etkinlik NPC'si doğdu (3 adet)."));
  // The number at sea reaches the admin a little after the spawn is confirmed, hence the wait.
  EXPECT_TRUE(world.RunUntil([&] { return admin.Shows("Denizde: 3  •  Sadece elle doğar"); }, 3s));
}

// A long list of maps wraps within its row, whole, and the next row moves down to make room for it.
TEST_F(EconomyPages, AnEventsRowShowsEveryChosenMap) {
  Open(AdminMode::EventNpcs);
  // Put straight into the draft, from which the page is drawn. The second event names no maps,
  // which stands for all of them, and keeps the default spread, shown as "Birinde" instead of
  // "Hepsinde".
  admin.Screen().Economy().editor.ecoEdit.eventNpcs = {
      {.id = "uzun", .name = "Uzun", .maps = {0, 1, 2, 3, 4, 5, 6}, .spread = 1},
      {.id = "kisa", .name = "Kısa"}};
  admin.Steps(2);
  const char* summary =
      "Her 2 sa  •  Hepsinde: Harita 1-1, Harita 1-2, Harita 2-1, Harita 2-2, Harita 3-1, Harita 3-2, Harita 4-1";
  const std::vector<ShownText> shown = admin.FindAll(summary);
  ASSERT_EQ(Count(shown), 1) << admin.AllText();
  // The other row's summary fits on one line and serves as the measure; half a line more than that
  // can only come from wrapping.
  EXPECT_GT(shown.front().area.height, 1.5f * admin.FindAll("Birinde: tüm haritalar").front().area.height)
      << "it takes more than one line";
  EXPECT_GT(admin.PlaceOf("Kısa").y, shown.front().area.Bottom());
}

TEST_F(EconomyPages, ALotteryPrizeIsPicked) {
  Open(AdminMode::Lottery);
  Fill("eco_lw2", "9");
  admin.Click("Ödülleri Düzenle", 2);
  admin.Click("+ Satır Ekle");
  admin.Click("Altın  ▾");
  admin.Click("Oyuk Gülle");
  Save();
  // Only the third number was edited; 1 and 2 are the defaults and have to survive the save.
  EXPECT_EQ(LootDB::LotteryWinners(game.Current()), (std::array{1, 2, 9}));
  const LootDB::Table table = LootDB::Get(game, "lottery:2");
  // Editing starts from the default table, so the new row is added to it and does not replace it.
  EXPECT_EQ(table.entries.size(), LootDB::Default(game, "lottery:2").entries.size() + 1);
  EXPECT_EQ(table.entries.back(), (LootDB::Entry{LootType::Stock, HollowCannon}));
}

TEST_F(EconomyPages, AnAdmiralKeepsItsRewardsWhenAnEarlierRuleGoes) {
  Open(AdminMode::Admirals);
  admin.Click("+ Kural Ekle");
  admin.Click("Ödüller");
  // Rewards are stored under the rule's index, and the added rule has index 1. When rule 0 is
  // removed, that rule moves to index 0 and its table has to move from "admiral:1" to "admiral:0".
  Fill("eco_maxadmiral:1_0", "123456789");
  Open(AdminMode::Admirals);
  admin.ClickNear("X", "0 / 50");
  Save();
  EXPECT_EQ(game.Current().admirals.size(), 1u);
  EXPECT_EQ(LootDB::Get(game, "admiral:0").entries.at(0).max, 123456789);
  admin.Click("Şimdi Doğur");
  EXPECT_TRUE(admin.Shows("haritasında doğdu."));
}

TEST_F(EconomyPages, NamesTargetsFontsAndToastsReachThePlayers) {
  Open(AdminMode::Names);
  Fill("econame_stock:3", "Demir Gülle");
  Open(AdminMode::ApEvents);
  admin.ClickNear("▼", "Kurabiye Adam");
  admin.Click("+ Hedef Ekle  ▾");
  admin.Click("Hediye Paketi  (toplanabilir)");
  Open(AdminMode::Fonts);
  admin.ClickNear("+", "Boyut (%)");
  Open(AdminMode::Toast);
  admin.Click("Alt orta");
  // One save carries the edits of all four pages, since changing the page leaves the draft alone.
  Save();
  EXPECT_EQ(game.StockName(HollowCannon), "Demir Gülle");
  EXPECT_EQ(game.Current().apEvents, (std::vector<LootDB::ApEvent>{{2, 3}, {2, 4}, {2, 5}, {2, 6}}));
  EXPECT_EQ(game.Current().fonts.at(0).percent, 110);
  EXPECT_EQ(game.Current().toast.y, 0.75f);
}

}  // namespace
}  // namespace saltmere

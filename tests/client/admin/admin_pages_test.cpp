/*
 * Drives the admin panel as a user would, by clicking and typing on a simulated screen, and then
 * checks either what the screen shows or what the server holds. The fixture joins a player, opens
 * the panel as ADMIN and looks up ID 1, so tests begin with that player selected. Changes travel
 * through the running world, so a test that depends on time must let it pass before it checks.
 */
#include <gmock/gmock.h>

#include "client/admin/admin_windows.h"
#include "game/account/account_store.h"
#include "game/account/server_config.h"
#include "game/data/ship_design_db.h"
#include "game/population/tower_services.h"
#include "game/social/chat_services.h"
#include "support/client/test_screen.h"
#include "support/game/fleet_scene.h"

namespace saltmere {
namespace {

// The order of the members matters: the world outlives both clients, and ali joins before ADMIN
// and has ID 1, which the constructor looks up.
struct AdminPages : testing::Test {
  AdminPages() {
    screen.Press(Key::F2);
    SetNumber("adm_lookup", "1");
    screen.Click("Getir");
  }

  void SetNumber(std::string_view box, std::string_view digits) {
    screen.ClickAt(screen.PlaceOfField(box));
    // Typing adds to what the box holds, so it is emptied first; nine presses are enough for a
    // number of up to nine digits.
    for (int i = 0; i < 9; ++i) screen.Press(Key::Backspace);
    screen.Type(digits);
  }

  ChatStore& Chat() { return world.Server().ChatRules().store; }

  TestWorld world;
  TestClient& ali = world.Join("ali");
  TestScreen screen{world, "ADMIN"};
};

TEST_F(AdminPages, ASubAdminHasTheSmallerPanel) {
  world.Account("yardimci").isSubAdmin = true;
  TestScreen sub(world, "yardimci");
  sub.Press(Key::F2);
  EXPECT_TRUE(sub.Shows("YARDIMCI ADMİN PANELİ"));
  EXPECT_TRUE(sub.Shows("Yardımcı admin ADMIN hesabını düzenleyemez."));
  // Selecting an account first makes the absences below mean something: the page has a player to
  // show, and still offers none of these.
  sub.Click("Kendim");
  EXPECT_TRUE(sub.Shows("VIP: yok"));
  for (const char* text : {"EKONOMİ", "Harita Nüfusu", "E-posta", "Yeni ID", "VIP Ver"})
    EXPECT_FALSE(sub.Shows(text)) << text;
}

TEST_F(AdminPages, StagedRowsAreAppliedTogetherAndNeverToAnotherPlayer) {
  screen.Click("+ Satır Ekle", 0);
  screen.Click("Altın");
  screen.Click("İnci");
  SetNumber("adm_e0_adm_gold", "5000");
  SetNumber("adm_e0_adm_coral", "77");
  screen.Click("+ Satır Ekle", 2);
  screen.Click(screen.GetSession().data.SailName(0));
  SetNumber("adm_e2_adm_s0d", "4");
  // The count in the button is of staged rows in all groups together: gold and pearls from the
  // first, a sail from the third.
  screen.Click("Uygula ve Kaydet (3)");
  world.Run(0.1s);
  EXPECT_TRUE(screen.Shows("ali (ID 1): 3 alan kaydedildi")) << screen.AllText();
  EXPECT_EQ(std::tuple(*ali.Ship().gold, *ali.Ship().coral, ali.Ship().DepotSail(0)),
            std::tuple(5000, 77, 4));

  // A row staged for ali must not survive the change of player, or it would be applied to ADMIN.
  // The search is for the label without its number, so any count left would fail it.
  screen.Click("+ Satır Ekle", 0);
  screen.Click("Altın");
  screen.Click("Kendim");
  EXPECT_FALSE(screen.Shows("Uygula ve Kaydet ("));
}

TEST_F(AdminPages, DesignsAreSavedAtOnceAndTheLogbookIsFiltered) {
  const std::string design = screen.GetSession().data.DesignName(ShipDesignDB::LotteryDesign);
  ali.OnServer().ServerLog("VIP paketi alındı");
  ali.OnServer().ServerLog("Korsanı batırdın");
  screen.Click("Gemi Tasarımları");
  screen.ClickNear("Kullan", design);
  EXPECT_EQ(ali.Ship().designId, ShipDesignDB::LotteryDesign);
  // Taking the design off sets designId back to 0 but leaves ownedDesigns at 1: the player stops
  // using it and still owns it.
  screen.ClickNear("Kaldır", "Kullanıyor");
  EXPECT_EQ(std::tuple(*ali.Ship().designId, *ali.Ship().ownedDesigns), std::tuple(0, 1));

  screen.Click("Seyir Defteri");
  screen.Click("VIP");
  EXPECT_TRUE(screen.Shows("VIP paketi alındı"));
  EXPECT_FALSE(screen.Shows("Korsanı batırdın"));
}

TEST_F(AdminPages, ADeletionIsConfirmedInItsRow) {
  screen.Click("Oyuncular");
  screen.Fill("adm_search", "1");
  EXPECT_TRUE(screen.Shows("Kayıtlı oyuncular: 2     Online oyuncular: 2  (aramada 1)"));
  screen.Click("Oyuncuyu Sil");
  // The first press only asks in the row, so the account must still exist here; the second one
  // deletes it and also clears the selection.
  EXPECT_NE(world.Context().accounts.GetById(1), nullptr);
  screen.Click("Evet, sil");
  EXPECT_EQ(world.Context().accounts.GetById(1), nullptr);
  EXPECT_TRUE(screen.Shows("Oyuncu seçilmedi"));
}

TEST_F(AdminPages, ThePlayerSearchFindsALookAlikeBesideTheNameItCopies) {
  world.Restart();
  world.dir.Write("accounts/2.json", R"({"id":2,"username":"Sami"})");
  world.dir.Write("accounts/3.json", R"({"id":3,"username":"ſami"})");
  world.dir.Write("accounts/4.json", R"({"id":4,"username":"Irmak"})");
  world.Restart();
  TestScreen admin(world, "ADMIN");
  admin.Press(Key::F2);
  admin.Click("Oyuncular");
  // Both spellings of the first name are found whatever the case, the width of the letters or the
  // long s, and dotted and dotless i count as the same. This is looser than AdminMatches, which
  // keeps those two letters apart.
  const std::pair<const char*, int> searches[] = {{"SAMİ", 2}, {"ＳＡＭＩ", 2}, {"ırmak", 1}, {"İRMAK", 1}};
  for (const auto& [search, found] : searches) {
    admin.Fill("adm_search", search);
    EXPECT_TRUE(admin.Shows(fmt::format("(aramada {})", found))) << search;
  }
}

TEST_F(AdminPages, ThousandsOfAccountsAndAFullInboxStillLoad) {
  world.Restart();
  // IDs 2 to 2000 without the admin's are 1998 files; with ali and ADMIN that makes the 2000
  // accounts expected below.
  for (int id = 2; id <= 2000; ++id) {
    if (id != AccountStore::AdminId)
      world.dir.Write(fmt::format("accounts/{}.json", id),
                      fmt::format(R"({{"id":{0},"username":"kaptan{0}"}})", id));
  }
  world.Restart();
  const ChatLine line{.from = "ali", .text = std::string(MaxChatLength, 'x')};
  for (int i = 0; i < ChatStore::ReportKeep; ++i)
    Chat().AddReport({.fromName = "veli", .targetId = 1, .targetName = "ali", .reason = line.text},
                     ChatStore::Quote{line, std::vector(11, line)});

  TestScreen admin(world, "ADMIN");
  admin.Press(Key::F2);
  admin.Click("Oyuncular");
  EXPECT_TRUE(admin.Shows("Kayıtlı oyuncular: 2000"));
  admin.Click("Şikayetler (500)");
  // Of 500 unread reports, marking the first as read leaves 499 unread; deleting the second, still
  // unread, leaves 499 reports with 498 unread.
  admin.Click("Okundu", 0);
  admin.Click("Sil", 1);
  EXPECT_TRUE(admin.Shows("Şikayetler  (499 kayıt, 498 okunmamış)"));
  admin.Screen().Social().chat.ToggleChatVisible();
  admin.Click("Yönet ▾", 0);
  EXPECT_TRUE(admin.Shows("Özel Mesajları"));
}

TEST_F(AdminPages, TheBoardIsComposedPublishedAndRemovedByTwoPresses) {
  const NoticeBoard& board = screen.Screen().Social().notice.Board();
  screen.Click("Duyuru");
  screen.Click("Duyuru Panosu");
  screen.Fill("adm_notice_line0", "Bir");
  screen.Click("Kalın");
  screen.Click("◀");
  screen.Click("+ Satır Ekle");
  screen.Fill("adm_notice_line1", "İki");
  screen.ClickNear("▲", "İki");
  screen.Click("Yayınla");
  // The second line was added after bold and the font were set on the first and took both over,
  // which is why the two differ only in text. The ▲ beside it then moved it to the top.
  EXPECT_THAT(board.lines, testing::ElementsAre(NoticeLine{.text = "İki", .style = 1, .font = 10},
                                                NoticeLine{.text = "Bir", .style = 1, .font = 10}));

  screen.Click("Panoyu Kaldır");
  // The first press only arms the button, and five seconds disarm it, so the next press arms it
  // anew and removes nothing. Filling in the title does not disarm it, and the title is kept
  // although the lines go.
  world.Skip(5s);
  screen.Click("Panoyu Kaldır");
  EXPECT_FALSE(board.IsEmpty());
  screen.Fill("adm_ntitle", "Haberler");
  screen.Click("Emin misin? Tekrar bas");
  EXPECT_TRUE(board.IsEmpty());
  EXPECT_EQ(board.title, "Haberler");
}

TEST_F(AdminPages, TheRefreshOfThePopulationKeepsWhatIsTyped) {
  screen.Click("Harita Nüfusu");
  screen.Click("Tüm Haritalar  ▾");
  screen.Click("Harita 1-1");
  SetNumber("adm_pop0", "5");
  SetNumber("adm_pop1", "2");
  // Long enough for a refresh to arrive between typing and applying; if it overwrote the boxes,
  // the 5 would be lost.
  world.Skip(4s);
  screen.Steps(3);
  screen.Click("Uygula (anında)");
  EXPECT_EQ(screen.FindAll("Şu an: 5").size(), 1u) << screen.AllText();
  EXPECT_EQ(world.Context().config.GetPopulation(1, 0), -1);
}

TEST_F(AdminPages, TheSmallPagesReachTheServer) {
  const ServerConfig& config = world.Context().config;
  screen.ClickNear("Sohbet", "İLETİŞİM");
  SetNumber("adm_chat_limit", "20");
  screen.Click("Uygula");
  screen.Click("Sohbeti Kapat");
  EXPECT_EQ(std::tuple(config.ChatHistory(), config.ChatClosed()), std::tuple(20, true));

  screen.Click("Yardımcı Kaptan");
  screen.Click("Seçili Oyuncu");
  // Zero is a real allowance of the player's own, not a sign for "none set": the page must call it
  // the player's and show nothing left.
  SetNumber("adm_ap1h", "0");
  screen.Click("Bu Oyuncuya Uygula");
  EXPECT_TRUE(
      screen.Shows("Günlük hak: 0 dk (oyuncuya özel)   •   bugün kullanılan: 0 dk   •   kalan: 0 dk"));

  screen.Click("PvP / PvE");
  screen.Click("PvP Yap", 0);
  EXPECT_EQ(config.PvpModes()[0], 1);

  world.Context().botWatch.Flag(1, "ali", BotWatch::CodeFlood, "komut seli");
  screen.Click("Şüpheliler");
  screen.Click("Listeden çıkar");
  EXPECT_TRUE(screen.Shows("Şüpheli oyuncu yok."));

  TowerServices& islands = world.Server().TowerRules();
  islands.SpawnTowers(TowerLayout::Parse(R"({"towers": [{"id": "a"}]})"));
  const int fleet = MakeFleet(world, "KRT", "Kurtlar", {"ali"});
  // 2,000,000,000 still fits a 32-bit int, but a hundred times that does not, so the 100% below
  // fails if the share is worked out in int.
  islands.towers.Find("a")->ResizeHp(2'000'000'000);
  screen.Click("Ada Kuleleri");
  EXPECT_TRUE(screen.Shows("Harita 1-1 • Kule 1 Lv1 • sahipsiz • Can 100%"));
  screen.ClickNear("Harita 1-1", "Tümü");
  screen.Click("Adayı seçili filoya ver");
  EXPECT_EQ(islands.IslandOwner(0), fleet);
}

}  // namespace
}  // namespace saltmere

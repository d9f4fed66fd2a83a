/*
 * Plays the trade windows as a user would: a simulated screen for one player clicks, types and
 * reads the drawn texts, and the results are compared with his ship or with the server. Controls
 * are found by the text on them, so the market is toggled and given two steps to appear before it
 * is used. Balances and loot tables a test depends on are set on the server first. The login bonus
 * tests build their own screen, because the bonus has to be switched on at its construction.
 */
#include "client/trade/trade_windows.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "client/ui/ui_scale.h"

#include "game/data/economy_document.h"
#include "game/data/economy_store.h"
#include "game/trade/protocol.h"
#include "game/trade/trade_services.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

struct TradeScreen : testing::Test {
  TradeWindows& Trade() {
    ali.GetPlatform();
    return ali.Screen().Trade();
  }

  void OpenMarket() {
    Trade().market.ToggleMarket();
    ali.Steps(2);
  }

  // The button has no text: it lies two steps beyond the "+" of the only card shown.
  void AddToCart(const char* product, int id, const char* packs) {
    ali.Fill("market_search", product);
    // The quantity field is measured the other way, two steps before the "−". With "−" at x 100
    // and "+" at 130, the field is clicked at 40 and the button at 190.
    Enter(fmt::format("market_qty_{}", id), ali.PlaceOf("−") - StepperStep() * 2.0f, packs);
    ali.ClickAt(ali.PlaceOf("+") + StepperStep() * 2.0f);
  }
  Vec2 StepperStep() { return ali.PlaceOf("+") - ali.PlaceOf("−"); }

  void Enter(const std::string& field, Vec2 place, const char* digits) {
    ali.ClickAt(place);
    // Without the right focus the digits would go to another field. A failed ASSERT leaves only
    // this helper, and the test itself goes on.
    ASSERT_EQ(Gui::FocusedName(), field);
    for (int i = 0; i < 4; ++i) ali.Press(Key::Backspace);
    ali.Type(digits);
  }

  TestWorld world{{.utc = {2026, 3, 1, 10}}};
  TestScreen ali{world, "Ali"};
};

TEST_F(TradeScreen, ACartIsFilledCorrectedAndBought) {
  OpenMarket();
  // The mixed capitals are intended: the search has to find "Elit Gülle" whatever the case of its
  // letters.
  AddToCart("elit gÜlle", 2, "3");
  AddToCart("Altın Kesesi", 30, "2");
  AddToCart("Kanlı Mojo", 16, "1");
  ali.ClickNear("▼", "6");
  EXPECT_TRUE(ali.Shows("Yeterli mercanın yok"));
  // With too little coral the whole purchase is refused, so the gold is not touched either.
  ali.Click("Satın al");
  EXPECT_EQ(*ali.Ship().gold, 1'000'000);

  ali.Click("✕");
  ali.Click("Satın al");
  EXPECT_TRUE(ali.Shows("Satın alındı! (15.000 altın + 200 inci)")) << ali.AllText();
  // A pack holds 100, so 3 packs lift the stock from 1,000,000 to 1,000,300.
  EXPECT_EQ(ali.Ship().Stock(EliteCannon), 1'000'300);
  EXPECT_FALSE(ali.Shows("Toplam"));
}

TEST_F(TradeScreen, SearchAndCategoriesNarrowTheProducts) {
  OpenMarket();
  ali.Click("Toplar");
  EXPECT_TRUE(ali.Shows("I. Seviye Derebeyi"));
  // Category and search apply together: among the cannons no name matches, until the filter is
  // lifted.
  ali.Fill("market_search", "gülle");
  EXPECT_TRUE(ali.Shows("Aramaya uygun ürün yok"));
  ali.Click("Filtreyi Kaldır");
  ali.Hover(ali.PlaceOf("Elit Gülle") - Vec2(0, 60));
  EXPECT_TRUE(ali.Shows("1 paket = 100 adet"));
}

TEST_F(TradeScreen, ASealedBidIsTypedAndSent) {
  OpenMarket();
  ali.Click("Karaborsa");
  Enter("auction_bid_0_0", ali.PlaceNear("1", "Korsan Kralı Topu"), "750");
  ali.Click("Teklif ver", 0);
  // The bid is paid when it is sent: 10,000 - 750 = 9,250.
  EXPECT_EQ(*ali.Ship().coral, 9250);
  EXPECT_TRUE(ali.Shows("Ali (sen)"));
}

TEST_F(TradeScreen, AStallIsOpenedAndABidBelowTheMinimumIsNotSent) {
  // Veli's 99 makes 100 the least that Ali may bid, and his field is later found by that number.
  world.Join("Veli").Send(CmdMuzayedeBid, 1, 99);
  ali.OnServer().coral = 20'000;
  ali.OnServer().cannonDepot.Set(CannonDB::IceBreakerCannon, 4);
  OpenMarket();
  ali.Click("Müzayede");
  Enter("muz_bid_1", ali.PlaceOf("100"), "50");
  ali.Click("Teklif ver");
  EXPECT_EQ(*ali.Ship().coral, 20'000);
  // The first press sent nothing but replaced the 50 with the minimum, so the second one bids 100.
  ali.Click("Teklif ver");
  EXPECT_TRUE(ali.Shows("100 inci • Ali (sen)"));

  ali.Click("Tezgah Aç");
  // Nine are typed but four are owned: the amount is cut to four, which empties the depot.
  Enter("muz_amt_8", ali.PlaceNear("1", "Adet:"), "9");
  ali.Click("Tezgaha koy");
  EXPECT_EQ(ali.Ship().DepotCannon(CannonDB::IceBreakerCannon), 0);
  EXPECT_TRUE(ali.Shows("Senin tezgahın"));
}

TEST_F(TradeScreen, ACouponIsTypedAndEntered) {
  world.Context().economy.Replace(
      {.tables = {{"coupon:HOSGELDIN", {{LootType::Pearl, 0, 500, 500}}}}, .coupons = {{"HOSGELDIN"}}});
  OpenMarket();
  ali.Click("Kupon Kodu");
  EXPECT_FALSE(ali.Shows("Karaborsa"));
  // No click is needed before typing. The early Enter must keep both the text and the focus, as
  // "ho" and "sgeldin" only together make the coupon, in either case of letters.
  ali.Type("ho");
  ali.Press(Key::Enter);
  ali.Type("sgeldin");
  ali.Press(Key::Enter);
  EXPECT_TRUE(ali.Shows("Kupon kullanıldı: +500 İnci")) << ali.AllText();
  ali.Press(Key::Escape);
  EXPECT_FALSE(ali.Shows("KUPON KODU"));
}

TEST_F(TradeScreen, BothCauldronsTakeTheChosenAmount) {
  world.Context().economy.Replace({.tables = {{"mojo", {{LootType::Gold, 0, 111, 111}}}}});
  ali.OnServer().stock.Set(StockMojo, 10);
  ali.OnServer().stock.Set(StockBloodMojo, 3);
  Trade().mojo.ToggleMojo();
  ali.Steps(2);
  ali.Click("▼");
  ali.Click("25");
  // 25 are chosen and 10 bottles are at hand, so the missing 15 cost 100 pearls each, 1,500 in
  // all. The table gives exactly 111 gold a bottle, hence 25 * 111 = 2,775 below.
  EXPECT_TRUE(ali.Shows("Maliyet: 10 şişe + 1.500 inci"));
  ali.Click("Ritüeli başlat");
  // The wallet's amount ends in the same digits.
  const auto listed = [&] { return ali.FindAll("2.775").back().text != "1.002.775"; };
  // While the winnings are listed, the last match is the list's own. Once it is cleared, only the
  // wallet's 1,000,000 + 2,775 is left to match.
  EXPECT_TRUE(listed());
  ali.Click("Listeyi temizle");
  EXPECT_FALSE(listed());

  world.Context().economy.Replace({.tables = {{"mojo", {}}}});
  world.Run(1s);
  ali.Click("Şans Kazanı");
  ali.Click("Ritüeli başlat");
  EXPECT_TRUE(ali.Shows("Bugün attığın: 1"));
  // Draws at once instead of waiting for the lottery's hour; the window learns of it through the
  // refresh.
  world.Server().TradeRules().lottery.DrawNow();
  ali.Click("Yenile");
  world.Run(1.5s);  // as soon as the server takes another request
  EXPECT_TRUE(ali.Shows("1.  Ali"));
}

TEST(LoginBonusScreen, OpensByItselfAndClosesWithTheClaim) {
  TestWorld world;
  TestScreen ali(world, "Ali", {.loginBonus = true});
  EXPECT_TRUE(ali.Shows("Mart Girişleri"));
  ali.Click("Talep Et");
  EXPECT_EQ(*ali.Ship().gold, 1'010'000);
  EXPECT_FALSE(ali.Shows("AYLIK GİRİŞ BONUSU"));
}

// On a small screen the calendar reaches over the chat's default place, and a window that opens by itself
// must not open under the chat: it is drawn after it, and where the two meet the pointer is the window's.
TEST(LoginBonusScreen, OpensAboveTheChatOnASmallScreen) {
  TestWorld world;
  TestScreen ali(world, "Ali", {.loginBonus = true, .size = {1280, 720}});
  ali.GetPlatform();
  const Windows& windows = ali.GetSession().windows;
  const Rect calendar = UiScale::ToGeneral(windows.loginBonusRect, UiGroup::Windows);
  const Rect chat = windows.chatRect;
  // On the chat's language button, which ends 55 units before its right edge.
  const Vec2 shared{std::max(calendar.x + 4, chat.Right() - 99), chat.y + 13};
  // The point has to lie on both windows or the clicks prove nothing. With the chat's right edge
  // at 400 the point is at 301, or at 324 if the calendar starts at 320, and it must stay left of
  // 341.
  ASSERT_TRUE(calendar.Contains(shared) && shared.x < chat.Right() - 59);

  const std::vector<std::string> texts = ali.Texts();
  // The last of each, as the grid's edge has numbers too.
  const auto drawnAt = [&](std::string_view text) {
    // Turns the reverse search into an index from the front: the last match at index 5 of 8 gives
    // 6 - 1 = 5, and a text that was not drawn gives -1. A higher index means drawn later.
    return texts.rend() - std::find(texts.rbegin(), texts.rend(), text) - 1;
  };
  EXPECT_GT(drawnAt("22"), drawnAt("Sohbet"));

  const float scale = UiScale::SOf(UiGroup::General);
  ali.ClickAt(shared * scale);
  EXPECT_FALSE(windows.chatLangOpen);
  // With the calendar closed, the same click must reach the chat, which shows that the point was
  // right and the calendar had taken the first one.
  ali.Press(Key::Escape);
  ali.ClickAt(shared * scale);
  EXPECT_TRUE(windows.chatLangOpen);
}

}  // namespace
}  // namespace saltmere

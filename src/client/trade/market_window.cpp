/*
 * Draws the market window with its balances and tabs, or the coupon popup in its place, and
 * records the area taken in the session's windows. The header is drawn before the body, so a tab
 * pressed there already decides which body follows in the same pass. The coupon tab is different:
 * it closes the market and hands over to the popup.
 */
#include "client/trade/market_window.h"

#include "client/trade/trade_look.h"

namespace saltmere {
namespace {

using namespace TradeLook;

constexpr float WindowTop = 62;
constexpr float TabStep = 150;

// Returns where the next one begins.
float HeaderMoney(const Rect& strip, float x, Currency currency, int amount) {
  constexpr float IconSide = 24;
  constexpr int FontSize = 14;
  // Must be set before the width is measured, so that it is measured in the font the amount is
  // drawn with.
  const UiFonts::Scope font(UiFonts::Part("money"));
  const std::string text = N0(amount);
  const Rect row{x, strip.Center().y - IconSide / 2, IconSide + 4 + UiDraw::TextWidth(text, FontSize),
                 IconSide};
  DrawMoney(row, currency, text, FontSize, CurrencyColor(currency));
  return row.Right() + 22;
}

}  // namespace

void MarketWindow::ToggleMarket() {
  session.windows.Toggle(WindowCode::Market);
  Gui::ClearFocus();
}

void MarketWindow::DrawMarketWindow() {
  Windows& windows = session.windows;
  // The market wins if both are marked open.
  if (windows.marketOpen) windows.couponOpen = false;
  windows.marketWindowRect = windows.marketOpen ? DrawMarketWindowInner() : Rect{};
  // Tested again after the market is drawn, since its coupon tab may just have been pressed. The
  // popup then appears in the same pass and its area replaces the market's.
  if (windows.couponOpen) windows.marketWindowRect = coupon.DrawCouponPopup();
}

Rect MarketWindow::DrawMarketWindowInner() {
  const float width = std::min(UiScale::W() - 40, 960.0f);
  const Rect window = UiDraw::DragWindow(
      "market", {(UiScale::W() - width) / 2, WindowTop, width, std::min(UiScale::H() - 80, 680.0f)}, 40);
  DrawWindowBody(window, 3);
  UiDraw::Border(window.Inset(5), 1, ThinLine);

  const Rect header{window.x + 6, window.y + 6, window.width - 12, 46};
  const Rect balances{header.x, header.Bottom(), header.width, 34};
  DrawBalances(balances);
  DrawHeader(header);

  const float top = balances.Bottom() + 4;
  const Rect body{header.x, top, header.width, window.Bottom() - 10 - top};
  switch (marketTab) {
    case Tab::Shop: shop.Draw(body); break;
    case Tab::BlackMarket: blackMarket.DrawBlackMarket(body); break;
    case Tab::Stalls: stalls.DrawMuzayede(body); break;
  }
  // A press on a field has been used by now.
  if (UiDraw::ConsumePress(window)) Gui::ClearFocus();
  return window;
}

void MarketWindow::DrawHeader(const Rect& header) {
  UiDraw::Header(header, HeaderColor);
  const Rect tab{std::max(header.x + 4, header.Center().x - 370), header.y + 9, 140, 28};
  coupon.DrawCouponTab(tab);
  DrawMarketTab(tab.Moved(TabStep, 0), "Market", Tab::Shop);
  DrawMarketTab(tab.Moved(2 * TabStep, 0), "Karaborsa", Tab::BlackMarket);
  DrawMarketTab(tab.Moved(3 * TabStep, 0), "Müzayede", Tab::Stalls);
  if (CloseButton({header.Right() - 34, tab.y, 28, 28}, 14))
    session.windows.marketOpen = session.windows.cartOpen = false;
}

void MarketWindow::DrawMarketTab(const Rect& r, const char* text, Tab tab) {
  // Pressing the tab that is already open does nothing, so it neither closes the cart nor
  // refreshes the lists.
  if (!TabButton(r, text, marketTab == tab) || marketTab == tab) return;
  marketTab = tab;
  session.windows.cartOpen = false;
  // Both lists are refreshed on a switch, whichever tab was chosen.
  blackMarket.Refresh();
  stalls.Refresh();
}

void MarketWindow::DrawBalances(const Rect& strip) const {
  UiDraw::Rect(strip, Black.WithAlpha(0.45f));
  float x = strip.x + 10;
  // Each balance begins where the one before it ended, so wide amounts push the later ones right.
  for (const Currency currency : Currencies)
    x = HeaderMoney(strip, x, currency, session.ship.Balance(currency));
}

}  // namespace saltmere

// The market window: its frame, the player's balances, and the tabs in it.
#pragma once

#include "client/trade/black_market_tab.h"
#include "client/trade/coupon_popup.h"
#include "client/trade/shop_tab.h"
#include "client/trade/stalls_tab.h"

namespace saltmere {

class MarketWindow {
 public:
  explicit MarketWindow(Session& session)
      : session(session), coupon(session), shop(session), blackMarket(session), stalls(session) {}

  void ToggleMarket();
  // Or the coupon popup that stands in its place.
  void DrawMarketWindow();

 private:
  enum class Tab { Shop, BlackMarket, Stalls };

  // Returns where it lies.
  Rect DrawMarketWindowInner();
  void DrawHeader(const Rect& header);
  void DrawMarketTab(const Rect& r, const char* text, Tab tab);
  void DrawBalances(const Rect& strip) const;

  Session& session;
  CouponPopup coupon;
  ShopTab shop;
  BlackMarketTab blackMarket;
  StallsTab stalls;
  Tab marketTab = Tab::Shop;
};

}  // namespace saltmere

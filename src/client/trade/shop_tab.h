// The market window's own tab: the search, the category filter, the products and the cart.
#pragma once

#include <bitset>
#include <string>

#include "client/trade/cart.h"
#include "client/trade/product_grid.h"
#include "game/data/market_db.h"

namespace saltmere {

class ShopTab {
 public:
  explicit ShopTab(Session& session) : session(session), cart(session), grid(session, cart) {}

  void Draw(const Rect& area);

 private:
  void DrawSearch(const Rect& box);
  void DrawCartButton(const Rect& button);
  void DrawFilter(const Rect& panel);
  void DrawProducts(const Rect& panel);
  bool ProductVisible(const MarketDB::Product& product) const;

  Session& session;
  Cart cart;
  ProductGrid grid;
  std::string searchText;
  // With none checked, all are shown.
  std::bitset<MarketDB::CategoryNames.size()> categoryFilter;
};

}  // namespace saltmere

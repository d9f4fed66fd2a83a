// The market's product cards, three in a row, and the tooltip of the one under the pointer.
#pragma once

#include <map>
#include <span>

#include "platform/core/rect.h"

namespace saltmere {

class Cart;
class Session;

namespace MarketDB {
struct Product;
}

class ProductGrid {
 public:
  ProductGrid(Session& session, Cart& cart) : session(session), cart(cart) {}

  // Last of the window's parts but the cart, as its tooltip lies over the others.
  void DrawProductGrid(const Rect& area, std::span<const MarketDB::Product* const> products);

 private:
  void DrawProductCard(const Rect& card, const MarketDB::Product& product);
  void DrawPicture(const Rect& area, const MarketDB::Product& product, bool hovered) const;
  void DrawPrice(const Rect& row, const MarketDB::Product& product) const;
  // Returns the chosen number of packs.
  int DrawQuantity(const Rect& row, const MarketDB::Product& product);
  void DrawTooltip(const Rect& anchor, const MarketDB::Product& product) const;

  Session& session;
  Cart& cart;
  // By product id.
  std::map<int, int> cardQty;
  Vec2 marketScroll;
};

}  // namespace saltmere

// The market's cart and its panel. A cart that the server refuses stays as it is.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/currency.h"
#include "platform/core/rect.h"

namespace saltmere {

class Session;

namespace MarketDB {
struct Product;
}

class Cart {
 public:
  explicit Cart(Session& session);
  Cart(const Cart&) = delete;

  void AddToCart(const MarketDB::Product& product, int packs);
  // In packs.
  int CartCount() const;
  void DrawCartPanel(const Rect& panel);

 private:
  struct Item {
    int id;
    int packs;
  };

  int64_t CostOf(const MarketDB::Product& product, int packs) const;
  int64_t CartTotal(Currency currency) const;
  bool CanPay(Currency currency) const;
  void BuyCart();

  // Answers whether the player wants it removed.
  bool DrawItem(const Rect& row, Item& item) const;
  void DrawFooter(const Rect& panel);
  void DrawTotals(Rect row) const;

  Session& session;
  // In the order in which they were first added.
  std::vector<Item> items;
  Vec2 cartScroll;
};

}  // namespace saltmere

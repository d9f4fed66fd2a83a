/*
 * Sells a cart through one Order: Add checks each row and sums its price, Check compares the sums
 * with the buyer's funds and room, and Complete takes payment and delivers. Nothing on the ship
 * changes before Complete, so a refusal at any earlier step leaves the buyer as they were.
 * Complete itself cannot refuse, so it relies on a Check made after the last Add.
 */
#include "game/trade/market.h"

#include <algorithm>
#include <array>

#include "game/data/game_data.h"
#include "game/data/market_db.h"
#include "game/ship/rewards.h"
#include "game/ship/ship_commands.h"
#include "game/trade/protocol.h"
#include "game/trade/shopping.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using MarketDB::Kind;
using MarketDB::Product;

struct OrderRow {
  const Product& product;
  int packs;

  // Widened before the multiplication, so a large pack times many packs does not overflow an int.
  int64_t Units() const { return int64_t{product.packSize} * packs; }
};

// A cart whose rows have been checked, at the buyer's own prices.
class Order {
 public:
  explicit Order(ShipCombat& buyer) : buyer(buyer) {}

  Refusal Add(int productId, int packs) {
    const Product* product = buyer.data.FindProduct(productId);
    if (!product || packs < 1 || packs > MaxPacks) return Silently;
    if (buyer.data.ProductHidden(productId)) return product->name + " şu an satışta değil.";
    if (MarketDB::BoughtOnce(*product)) {
      // The new row is not in the list yet, so UnitsOf finds only earlier rows: a second row for
      // the same item is refused even though the buyer does not own it yet.
      if (OwnsProduct(buyer, *product) || UnitsOf(*product) > 0) return AlreadyOwnedText(*product);
      packs = 1;
    }
    rows.push_back({*product, packs});
    // The price is fixed here, before delivery, so VIP time in the same cart does not make the
    // other rows cheaper.
    costs[static_cast<int>(product->currency)] += int64_t{packs} * PriceOf(*product, buyer.IsVip());
    return {};
  }

  Refusal Check() const {
    for (const Currency currency : Currencies) {
      if (auto refusal = CheckFunds(buyer, currency, Cost(currency))) return refusal;
    }
    for (const OrderRow& row : rows) {
      // Sums all rows for the same item, since two rows may fit alone but not together: with
      // 2,000,000,000 held, two rows of 100,000,000 units each would pass the int limit.
      if (HeldAfterPaying(row.product) + UnitsOf(row.product) > IntMax) return "Bu kadarını taşıyamazsın!";
    }
    return {};
  }

  void Complete() {
    // Payment comes before delivery because HeldAfterPaying measured the room for exchanged gold
    // that way.
    for (const Currency currency : Currencies) buyer.Wallet(currency) -= Cost(currency);
    for (const OrderRow& row : rows) Deliver(row);
    buyer.Send(TargetBoughtRpc, NarrowToInt(Cost(Currency::Gold)), NarrowToInt(Cost(Currency::Coral)),
               NarrowToInt(Cost(Currency::Gem)));
    buyer.ServerLog(Receipt());
  }

 private:
  int64_t Cost(Currency currency) const { return costs[static_cast<int>(currency)]; }

  // Several products may sell the same thing.
  int64_t UnitsOf(const Product& product) const {
    int64_t units = 0;
    for (const OrderRow& row : rows) {
      // Matches what is sold and not the product id: three packs of 10 and two packs of 100 of one
      // item make 230.
      if (row.product.kind == product.kind && row.product.item == product.item) units += row.Units();
    }
    return units;
  }

  // The counter that the product adds to. VIP time has its own cap, so it never stands in the way.
  int64_t HeldAfterPaying(const Product& product) const {
    switch (product.kind) {
      case Kind::Stock: return buyer.Stock(product.item);
      case Kind::Cannon: return buyer.DepotCannon(product.item);
      case Kind::Sail: return buyer.sailDepot[product.item];
      // Needs the gold cost of the whole cart, so it is right only once all rows have been added.
      case Kind::GoldExchange: return buyer.gold - Cost(Currency::Gold);
      // Designs and crew end up here too. The lowest value plus any units in a cart stays far
      // below the limit.
      default: return LongMin;
    }
  }

  void Deliver(const OrderRow& row) {
    const Product& product = row.product;
    switch (product.kind) {
      case Kind::Stock: return buyer.stock.Increase(product.item, row.Units());
      case Kind::Cannon: return buyer.cannonDepot.Increase(product.item, row.Units());
      case Kind::Sail: return buyer.sailDepot.Increase(product.item, row.Units());
      case Kind::GoldExchange: return buyer.gold += row.Units();
      case Kind::Vip: return ServerGrantVip(buyer, row.Units(), false);
      case Kind::Design:
        GiveRoll(buyer, {LootType::Design, product.item, 1});
        return buyer.TargetToast(product.name + " artık senin! Gemim > Tasarımı değiştir'den seçebilirsin.");
      case Kind::Crew:
        // Sets the count instead of raising it, so a crew member is never held twice.
        buyer.crewDepot.Set(product.item, 1);
        return buyer.TargetToast(product.name +
                                 " kamarana geldi! Mürettebat penceresinden gemiye taşıyabilirsin.");
    }
  }

  std::string Receipt() const {
    std::vector<std::string> goods;
    for (const OrderRow& row : rows) goods.push_back(fmt::format("{} x{}", row.product.name, row.packs));
    std::string paid = PaidText(Cost(Currency::Gold), Cost(Currency::Coral), Cost(Currency::Gem));
    if (Cost(Currency::Cookie) > 0) paid += fmt::format(" + {} kurabiye adam", N0(Cost(Currency::Cookie)));
    return fmt::format("Marketten alındı: {} ({})", Join(goods, ", "), paid);
  }

  ShipCombat& buyer;
  std::vector<OrderRow> rows;
  std::array<int64_t, CurrencyCount> costs{};
};

}  // namespace

Refusal Buy(ShipCombat& ship, const std::vector<int>& productIds, const std::vector<int>& packs) {
  // The two lists are read by one index, so their lengths must agree before the loop.
  if (productIds.size() != packs.size()) return Silently;
  if (Count(productIds) > MaxCartItems) return CartFullText();

  Order order(ship);
  for (size_t row = 0; row < productIds.size(); ++row) {
    if (auto refusal = order.Add(productIds[row], packs[row])) return refusal;
  }
  if (auto refusal = order.Check()) return refusal;
  order.Complete();
  return {};
}

}  // namespace saltmere

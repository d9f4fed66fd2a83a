/*
 * Lays products out as cards in a scrolling list and lets the player choose a number of packs and
 * put them in the cart. The number chosen is kept by product id, so it outlasts scrolling and a
 * changed filter. The product under the pointer is noted while the cards are drawn, and its
 * tooltip follows once the list is done. While the cart is open the cards are still painted, but
 * their highlight, their plus, minus and add buttons and the tooltip are off.
 */
#include "client/trade/product_grid.h"

#include "client/trade/cart.h"
#include "client/trade/item_tooltips.h"
#include "client/trade/trade_look.h"
#include "client/ui/session.h"
#include "game/data/cannon_db.h"
#include "game/data/market_db.h"
#include "game/trade/shopping.h"

namespace saltmere {
namespace {

using namespace TradeLook;
using MarketDB::Kind;
using MarketDB::Product;

constexpr RowList CardRows{"market", 260, 250};
constexpr int Columns = 3;
constexpr float CardGap = 10;
constexpr float PictureHeight = 140;
constexpr int GlowBands = 5;
constexpr float LineHeight = 18;

Rect PictureArea(const Rect& card) { return {card.x, card.y, card.width, PictureHeight}; }

std::string AmountText(const Product& product) {
  if (product.kind == Kind::GoldExchange) return fmt::format("Tutar: {} altın", N0(product.packSize));
  return fmt::format("Tutar: {}", N0(product.packSize));
}

// The number of packs comes in as 64 bits so that both products are worked out in 64 bits. Three
// packs of 100 at a price of 50 read as 300 pieces for 150.
std::string SummaryText(const Product& product, int64_t packs, int price) {
  const char* unit = product.kind == Kind::GoldExchange ? "altın"
                     : product.kind == Kind::Vip        ? "gün"
                                                        : "adet";
  return fmt::format("= {} {}  •  {} {}", N0(packs * product.packSize), unit, N0(packs * price),
                     CurrencyName(product.currency));
}

}  // namespace

void ProductGrid::DrawProductGrid(const Rect& area, std::span<const Product* const> products) {
  const Product* hoverProduct = nullptr;
  Rect hoverAnchor;
  // Rounds up to whole rows: 7 products give (7 + 2) / 3 = 3 rows, and none gives 2 / 3 = 0.
  CardRows.Draw(area, marketScroll, (Count(products) + Columns - 1) / Columns,
                [&](const Rect& row, int index) {
                  // The gaps come off before the division: a row of 620 gives (620 - 20) / 3 = 200
                  // for each card.
                  Rect card{row.x, row.y, (row.width - (Columns - 1) * CardGap) / Columns, row.height};
                  // The last row may be short, so the end is held to the number of products; with
                  // 7 of them, row 2 draws only product 6.
                  for (int i = index * Columns; i < std::min(Count(products), (index + 1) * Columns); ++i) {
                    DrawProductCard(card, *products[i]);
                    if (Gui::Hovered(PictureArea(card))) {
                      hoverProduct = products[i];
                      // Cards are placed in the list's scrolled content, but the tooltip is drawn
                      // outside it. A picture at 300 in a list at 100 that is scrolled by 250 has
                      // its anchor at 300 + 100 - 250 = 150.
                      hoverAnchor = PictureArea(card).Moved(area.x - marketScroll.x, area.y - marketScroll.y);
                    }
                    card.x += card.width + CardGap;
                  }
                });
  if (products.empty()) DrawCentredNote(area, "Aramaya uygun ürün yok");
  // Drawn after the list, so that cards drawn later don't cover it.
  if (hoverProduct && !session.windows.cartOpen && UiDraw::TipsAllowed())
    DrawTooltip(hoverAnchor, *hoverProduct);
}

void ProductGrid::DrawProductCard(const Rect& card, const Product& product) {
  const bool hovered = Gui::Hovered(card) && !session.windows.cartOpen;
  UiDraw::Rect(card, White.WithAlpha(hovered ? 0.07f : 0.035f));
  DrawPicture(PictureArea(card), product, hovered);

  const Rect line{card.x, card.y + PictureHeight + 3, card.width, LineHeight};
  UiDraw::LabelP("name", line, product.name, FitFont(product.name, line.width - 8, 14), White,
                 Anchor::MiddleCenter);
  DrawPrice(line.Moved(0, LineHeight + 1), product);
  const Rect amount = line.Moved(0, 2 * LineHeight + 1);
  UiDraw::LabelP("amount", amount, AmountText(product), 11, CaptionColor, Anchor::MiddleCenter, false);

  // The parts add up from the card's top: the amount starts at 180, this row at 200 and the total
  // at 228, which ends at 246.
  const Rect quantity{card.x, amount.y + 20, card.width, 24};
  // Drawn before the total, which needs the number as it stands after this call's presses and
  // typing.
  const int packs = DrawQuantity(quantity, product);
  UiDraw::LabelP("total", {card.x, quantity.y + 28, card.width, LineHeight},
                 SummaryText(product, packs, PriceOf(product, session.ship.IsVip())), 10, FaintColor,
                 Anchor::MiddleCenter, false);
}

void ProductGrid::DrawPicture(const Rect& area, const Product& product, bool hovered) const {
  UiDraw::Rect(area, {0.12f, 0.09f, 0.07f, 1});
  constexpr float BandHeight = PictureHeight / GlowBands;
  for (int band = 0; band < GlowBands; ++band) {
    // The glow fades downwards in bands of 28, from an alpha of 0.1 to 0.02. A sixth band would
    // come out at 0.
    UiDraw::Rect({area.x, area.y + BandHeight * band, area.width, BandHeight},
                 Gold.WithAlpha(0.1f - 0.02f * band));
  }
  const float side = std::min(area.width, PictureHeight) - 6;
  DrawProductPicture(LotIcon(product.icon), Rect::Centered(area.Center(), 104, 104),
                     Rect::Centered(area.Center(), side, side));
  UiDraw::Border(area, hovered ? 2 : 1, hovered ? Gold : ThinLine);
  UiDraw::LabelP("stock", area.Inset(6, 3), OwnedText(session.ship, product), 11, White, Anchor::LowerRight);

  // The item is looked up as a cannon only for that kind. Other products get level 0 and so no
  // badge.
  const int level = product.kind == Kind::Cannon ? session.data.Cannon(product.item).level : 0;
  if (level < 1) return;
  const Rect badge{area.x + 5, area.y + 5, 34, 22};
  UiDraw::Panel(badge, Black.WithAlpha(0.7f), 1, GoldDim);
  UiDraw::Label(badge, CannonDB::LevelText(level), 13, Gold, Anchor::MiddleCenter);
}

void ProductGrid::DrawPrice(const Rect& row, const Product& product) const {
  // Set before the text is measured, so that the width below is that of the font it is drawn in.
  const UiFonts::Scope font(UiFonts::Part("price"));
  const bool vip = session.ship.IsVip();
  const std::string text = N0(PriceOf(product, vip)) + (HasVipDiscount(product, vip) ? " (-%5)" : "");
  // Icon, gap and text are centred as one piece: a row height of 18 and a text of 40 make 18 + 4 +
  // 40 = 62.
  const float width = row.height + 4 + UiDraw::TextWidth(text, 13);
  DrawMoney(Rect::Centered(row.Center(), width, row.height), product.currency, text, 13,
            CurrencyColor(product.currency));
}

int ProductGrid::DrawQuantity(const Rect& row, const Product& product) {
  const bool active = !session.windows.cartOpen;
  const int most = MarketDB::BoughtOnce(product) ? 1 : MaxPacks;
  // Starts at 1 for a product not seen before and leaves an earlier choice alone. The reference
  // points into the map, so the changes below are kept.
  int& packs = cardQty.try_emplace(product.id, 1).first->second;

  const Rect field{row.Center().x - 88, row.y, 60, row.height};
  const Rect minus{field.Right() + 4, row.y + 1, 22, 22};
  const Rect plus = minus.Moved(minus.width + 2, 0);
  packs = NumberField(field, fmt::format("market_qty_{}", product.id), packs, most, 4);
  // The button is called first and the cart tested after it, so it is painted even when its press
  // doesn't count.
  if (SmallButton(minus, "−", Gui::Mouse()) && active) --packs;
  if (SmallButton(plus, "+", Gui::Mouse()) && active) ++packs;
  // Follows both buttons, because a minus at 1 gives 0 and a plus can pass the upper limit. The
  // cart below thus gets a number from 1 to the limit.
  packs = Clamp(packs, 1, most);

  const Rect add{plus.Right() + 8, row.y, 58, row.height};
  const bool hovered = active && Gui::Hovered(add);
  UiDraw::Button3D(add, hovered ? BlueBtnHi : BlueBtn, hovered);
  UiFonts::ClearPending();
  DrawIcon(Rect::Centered(add.Center(), 20, 20), UiIcon("menu_market"));
  if (Gui::Button(add) && active) cart.AddToCart(product, packs);
  return packs;
}

void ProductGrid::DrawTooltip(const Rect& anchor, const Product& product) const {
  const UiFonts::Scope font(UiFonts::Part("desc"));
  const ShipCombat& ship = session.ship;
  const int item = product.item;
  // Called only for cannons, sails and crew, whose item is an index into these lists. The sum of
  // depot and ship stops at the limit of int instead of overflowing.
  const auto held = [&](const SyncedList<int>& depot, const SyncedList<int>& aboard) {
    return SaturatingAdd(depot[item], aboard[item]);
  };
  switch (product.kind) {
    case Kind::Cannon: return DrawCannonTooltip(ship, anchor, item, held(ship.cannonDepot, ship.cannonShip));
    case Kind::Sail: return DrawSailTooltip(ship, anchor, item, held(ship.sailDepot, ship.sailShip));
    case Kind::Crew: return DrawCrewTooltip(ship, anchor, item, held(ship.crewDepot, ship.crewShip));
    case Kind::Design: return DrawDesignTooltip(ship, anchor, item);
    default: return DrawProductTooltip(ship, anchor, product);
  }
}

}  // namespace saltmere

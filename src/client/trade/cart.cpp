/*
 * Holds the chosen products as ids with a number of packs, and looks each product up again
 * whenever it needs a price or a picture, so new market data takes effect at once. AddToCart and
 * the panel's rows change the list, and the footer lets it be bought only if the balance covers
 * the total in every currency. Buying just sends the list; it is emptied when the server reports
 * the purchase.
 */
#include "client/trade/cart.h"

#include <algorithm>

#include "client/trade/trade_look.h"
#include "client/ui/session.h"
#include "game/data/first_with.h"
#include "game/data/market_db.h"
#include "game/trade/protocol.h"
#include "game/trade/shopping.h"

namespace saltmere {
namespace {

using namespace TradeLook;

constexpr RowList ItemList{"cart", 60, 56};
constexpr float StepperSide = 22;
// By currency.
constexpr float TotalWidths[CurrencyCount] = {160, 120, 100, 0};

}  // namespace

Cart::Cart(Session& session) : session(session) {
  // The handlers hold this, so the cart must keep its address for as long as they can be called.
  session.net.OnCall(TargetBoughtRpc, [this](int gold, int pearls, int coral) {
    items.clear();
    this->session.windows.cartOpen = false;
    this->session.ShowToast(fmt::format("Satın alındı! ({})", PaidText(gold, pearls, coral)));
  });
  // A product that the administrator has deleted would make the server ignore the whole cart.
  session.data.applied.Connect([this] {
    std::erase_if(items, [&](const Item& item) { return !this->session.data.FindProduct(item.id); });
  });
}

void Cart::AddToCart(const MarketDB::Product& product, int packs) {
  if (packs <= 0) return;
  // Points into items. It stays valid below because the vector grows only when nothing was found.
  Item* known = FirstWith(items, &Item::id, product.id);
  // Something that can be bought only once is turned away if it is owned or already in the cart,
  // and otherwise goes in as a single pack whatever was asked for.
  if (MarketDB::BoughtOnce(product)) {
    if (OwnsProduct(session.ship, product)) return session.ShowToast(AlreadyOwnedText(product));
    if (known) return session.ShowToast(product.name + " zaten sepette");
    packs = 1;
  }
  // A full cart refuses new products only; one that is already in it can still get more packs.
  if (!known && Count(items) >= MaxCartItems) return session.ShowToast(CartFullText());

  // A new item starts at 0 packs, so one sum serves both cases: 0 + 2 gives 2, and 3 + 2 gives 5,
  // up to MaxPacks.
  Item& item = known ? *known : items.emplace_back(Item{product.id, 0});
  item.packs = std::min(item.packs + packs, MaxPacks);
  session.ShowToast(fmt::format("Sepete eklendi: {} x{}", product.name, packs));
}

int Cart::CartCount() const {
  int packs = 0;
  for (const Item& item : items) packs += item.packs;
  return packs;
}

int64_t Cart::CostOf(const MarketDB::Product& product, int packs) const {
  // Widened before multiplying, so that a large number of packs at a high price does not overflow
  // an int.
  return int64_t{packs} * PriceOf(product, session.ship.IsVip());
}

int64_t Cart::CartTotal(Currency currency) const {
  int64_t total = 0;
  for (const Item& item : items) {
    const MarketDB::Product* product = session.data.FindProduct(item.id);
    // Each currency has its own total, and a product that can't be found adds nothing.
    if (product && product->currency == currency) total += CostOf(*product, item.packs);
  }
  return total;
}

bool Cart::CanPay(Currency currency) const { return session.ship.Balance(currency) >= CartTotal(currency); }

void Cart::BuyCart() {
  // The two lists belong together by index: 2 packs of product 7 and 1 of product 9 go out as {7,
  // 9} and {2, 1}.
  std::vector<int> ids, packs;
  for (const Item& item : items) {
    ids.push_back(item.id);
    packs.push_back(item.packs);
  }
  session.Send(CmdBuy, ids, packs);
}

void Cart::DrawCartPanel(const Rect& panel) {
  const UiFonts::Scope font(UiFonts::Part("cart"));
  UiDraw::Rect(panel.Moved(5, 5), Black.WithAlpha(0.5f));
  UiDraw::Panel(panel, {0.06f, 0.06f, 0.08f, 0.99f}, 2, Gold);

  const Rect list{panel.x + 6, panel.y + 6, panel.width - 12, panel.height - 110};
  // The row is only noted while the list is drawn. Erasing it there would shift the later items
  // and leave the count given to Draw too high.
  int removed = -1;
  ItemList.Draw(list, cartScroll, Count(items), [&](const Rect& row, int i) {
    if (DrawItem(row, items[i])) removed = i;
  });
  if (removed >= 0) items.erase(items.begin() + removed);
  // Asked after the removal, so the note appears in the same frame in which the last item goes.
  if (items.empty()) DrawCentredNote(list, "Sepetin boş");
  DrawFooter(panel);
  UiDraw::ConsumePress(panel);
}

bool Cart::DrawItem(const Rect& row, Item& item) const {
  const MarketDB::Product* product = session.data.FindProduct(item.id);
  // Without its product the row can't be drawn, so it asks to be removed.
  if (!product) return true;
  const auto cell = [&](float x, float width, float height) {
    return Rect{row.x + x, row.Center().y - height / 2, width, height};
  };
  UiDraw::Rect(row, White.WithAlpha(0.05f));
  DrawProductPicture(LotIcon(product->icon), cell(4, 48, 48), cell(4, 48, 48));
  const Rect name = cell(60, 116, 18).Moved(0, -10);
  UiDraw::LabelP("name", name, product->name, FitFont(product->name, name.width, 13), White,
                 Anchor::MiddleLeft);
  // Counts units, not packs: 3 packs of 100 show as 300.
  UiDraw::LabelP("amount", name.Moved(0, 20),
                 fmt::format("Tutar: {}", N0(int64_t{item.packs} * product->packSize)), 11, CaptionColor,
                 Anchor::MiddleLeft, false);

  UiDraw::Label(cell(174, 34, StepperSide), std::to_string(item.packs), 13, White, Anchor::MiddleRight);
  // Stops at 1; an item leaves the cart by its close button, not by counting down.
  if (SmallButton(cell(210, StepperSide, StepperSide), "−", Gui::Mouse()))
    item.packs = std::max(1, item.packs - 1);
  // The button comes first in the condition, so it is drawn for a product that can be bought only
  // once too, but has no effect there.
  if (SmallButton(cell(234, StepperSide, StepperSide), "+", Gui::Mouse()) &&
      !MarketDB::BoughtOnce(*product)) {
    item.packs = std::min(MaxPacks, item.packs + 1);
  }
  DrawMoney(cell(266, 110, 17), product->currency, N0(CostOf(*product, item.packs)), 13,
            CurrencyColor(product->currency));
  return CloseButton(cell(row.width - 30, StepperSide, StepperSide), 14, "✕");
}

void Cart::DrawFooter(const Rect& panel) {
  const Rect row{panel.x + 12, panel.Bottom() - 92, panel.width - 24, 20};
  UiDraw::Rect({row.x, panel.Bottom() - 98, row.width, 1}, ThinLine);
  UiDraw::Label(row, "Toplam", 14, White, Anchor::MiddleLeft);
  DrawTotals({row.x + 90, row.y, row.width - 90, row.height});

  // Finds the first currency that falls short, and only that one is named; DrawTotals colours
  // every total that can't be paid.
  const auto lacking = std::ranges::find_if(Currencies, [&](Currency currency) { return !CanPay(currency); });
  const bool affordable = lacking == std::end(Currencies);
  if (!affordable) UiDraw::Label(row.Moved(0, 20), ShortOfText(*lacking), 11, BadColor, Anchor::MiddleRight);
  if (GreenButton({row.x, panel.Bottom() - 50, row.width, 38}, "Satın al", affordable && !items.empty()))
    BuyCart();
}

void Cart::DrawTotals(Rect row) const {
  std::vector<Currency> due;
  std::ranges::copy_if(Currencies, std::back_inserter(due),
                       [&](Currency each) { return CartTotal(each) > 0; });
  // An empty cart still shows a total, 0 gold.
  if (due.empty()) due.push_back(Currency::Gold);

  // All four would run out of the panel at their usual distances.
  float wanted = 70;
  // The last total has nothing after it, so its width is not added; the 70 stands for it.
  for (size_t i = 0; i + 1 < due.size(); ++i) wanted += TotalWidths[static_cast<int>(due[i])];
  // Steps of 160, 120 and 100 make 450 wanted. A row 360 wide then gives 0.8 and steps of 128, 96
  // and 80, while a row of 450 or more keeps the usual distances.
  const float squeeze = std::min(1.0f, row.width / wanted);
  for (const Currency currency : due) {
    DrawMoney(row, currency, N0(CartTotal(currency)), 14,
              CanPay(currency) ? CurrencyColor(currency) : BadColor);
    row.x += TotalWidths[static_cast<int>(currency)] * squeeze;
  }
}

}  // namespace saltmere

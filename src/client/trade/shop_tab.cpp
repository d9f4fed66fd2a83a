/*
 * Runs the shop from top to bottom on each call: the search strip, the category filter, the
 * products that pass both, and the cart over them if it is open. The search text and the checked
 * categories are kept here and tested against the products each time, so a change made in the
 * strip or the filter already counts for the products drawn after it. The flag
 * session.windows.cartOpen ties the parts together, as the filter and the product grid hold back
 * their buttons while it is set.
 */
#include "client/trade/shop_tab.h"

#include "client/trade/trade_look.h"
#include "client/ui/session.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace TradeLook;

// Names the field both when it is drawn and when its focus is asked for, so the two must match.
constexpr const char* SearchField = "market_search";
constexpr int MaxSearchLength = 30;
constexpr float StripHeight = 34;
constexpr float FilterWidth = 190;
constexpr float TitleHeight = 22;
constexpr float CategoryStep = 26;
constexpr float CartWidth = 460;

void DrawTitledPanel(const Rect& panel, std::string_view part, std::string_view title) {
  UiDraw::Panel(panel, PanelFill, 1, ThinLine);
  UiDraw::LabelP(part, {panel.x, panel.y + 2, panel.width, TitleHeight}, title, 13, TitleColor,
                 Anchor::MiddleCenter);
}

void DrawCategory(const Rect& row, std::string_view name, bool checked, bool hovered) {
  if (hovered) UiDraw::Rect(row, White.WithAlpha(0.06f));
  const Rect box{row.x + 8, row.Center().y - 7, 14, 14};
  UiDraw::Panel(box, Black.WithAlpha(0.6f), 1, GoldDim);
  if (checked) UiDraw::Label(box, "✓", 13, GoodColor, Anchor::MiddleCenter);
  UiDraw::Label(row.Moved(30, 0), name, 13, checked ? White : CaptionColor, Anchor::MiddleLeft, checked);
}

}  // namespace

void ShopTab::Draw(const Rect& area) {
  const Rect strip{area.x, area.y, area.width, StripHeight};
  const Rect cartButton{strip.Right() - 110, strip.y + 5, 100, 24};
  UiDraw::Rect(strip, White.WithAlpha(0.04f));
  // Starts 204 from the left and is at most area.width - 330 wide, so it ends at least 16 before
  // the cart button.
  DrawSearch({strip.x + 204, cartButton.y, std::min(area.width - 330, 330.0f), 24});
  DrawCartButton(cartButton);

  const float top = strip.Bottom() + 6;
  const Rect filter{area.x, top, FilterWidth, area.Bottom() - top};
  // Lined up with the button's right edge. It is up to 420 high and otherwise ends 10 above the
  // bottom of the area.
  const Rect cartPanel{cartButton.Right() - CartWidth, strip.Bottom() + 4, CartWidth,
                       std::min(area.Bottom() - 10 - strip.Bottom() - 4, 420.0f)};
  DrawFilter(filter);
  {
    // Keeps the pointer from the products where the cart lies over them. The block ends the mask
    // before the cart is drawn, which needs the pointer itself.
    const Gui::EventMask underCart(session.windows.cartOpen && Gui::Hovered(cartPanel));
    DrawProducts({filter.Right() + 8, top, area.Right() - 4 - filter.Right() - 8, filter.height});
  }
  // The flag may have changed in DrawCartButton above, so a press there shows or hides the panel
  // in the same call.
  if (session.windows.cartOpen) cart.DrawCartPanel(cartPanel);
}

void ShopTab::DrawSearch(const Rect& box) {
  const UiFonts::Scope font(UiFonts::Part("search"));
  const Rect clear{box.Right() - box.height, box.y, box.height, box.height};
  // Before the field, which would take the press.
  if (!searchText.empty() && Gui::Button(clear)) {
    searchText.clear();
    // With the focus gone too, the emptied field shows its hint again.
    Gui::ClearFocus();
  }
  // The right padding is as wide as the clear button, so that long text doesn't run under the
  // cross.
  const TextStyle style = FieldStyle.Size(13).Align(Anchor::MiddleLeft).Padded(6, clear.width, 2, 2);
  searchText = Gui::TextField(box, SearchField, searchText, MaxSearchLength, UiFonts::Styled(style));
  if (!searchText.empty()) {
    UiDraw::Label(clear, "✕", 13, Gui::Hovered(clear) ? White : CaptionColor, Anchor::MiddleCenter);
  } else if (!Gui::HasFocus(SearchField)) {
    UiDraw::Label(box.Inset(6, 0), "Ara...", 13, FaintColor, Anchor::MiddleLeft, false);
  }
}

void ShopTab::DrawCartButton(const Rect& button) {
  bool& open = session.windows.cartOpen;
  const bool hovered = Gui::Hovered(button);
  UiDraw::Button3D(button, hovered || open ? BlueBtnHi : BlueBtn, hovered);
  UiFonts::ClearPending();
  DrawIcon({button.x + 6, button.y + 2, 20, 20}, UiIcon("menu_market"));
  UiDraw::LabelP("search", button.Moved(3, 0), N0(cart.CartCount()), 13, White, Anchor::MiddleCenter);
  UiDraw::LabelP("search", button.Inset(8, 0), open ? "▲" : "▼", 11, White, Anchor::MiddleRight);
  // The flag is flipped after the arrow has been drawn, so the arrow turns with the next call,
  // while the panel already follows in this one.
  if (Gui::Button(button)) open = !open;
}

void ShopTab::DrawFilter(const Rect& panel) {
  const UiFonts::Scope font(UiFonts::Part("filter"));
  const bool active = !session.windows.cartOpen;
  DrawTitledPanel(panel, "filter", "Filtre");
  Rect row{panel.x + 6, panel.y + TitleHeight + 6, panel.width - 12, CategoryStep - 2};
  UiDraw::Panel(row, HeaderColor, 1, ThinLine);
  UiDraw::Label(row.Inset(8, 0), "▼  Kategori", 13, White, Anchor::MiddleLeft);

  row.y += CategoryStep + 2;
  // The row moves on in the loop's head, so after the last category it stands just below it, where
  // the link that clears the filter goes.
  for (size_t category = 0; category < categoryFilter.size(); ++category, row.y += CategoryStep) {
    DrawCategory(row, MarketDB::CategoryNames[category], categoryFilter[category],
                 active && Gui::Hovered(row));
    // Each category is flipped by itself, so several can be checked together and a product needs
    // to be in just one of them.
    if (active && Gui::Button(row)) categoryFilter.flip(category);
  }
  if (categoryFilter.any() && LinkButton(row.Moved(0, 2), "Filtreyi Kaldır", active)) categoryFilter.reset();
}

void ShopTab::DrawProducts(const Rect& panel) {
  DrawTitledPanel(panel, "section", "Eşya Genel Görünümü");
  // Holds pointers to the products rather than copies, and is built anew for this one drawing.
  std::vector<const MarketDB::Product*> visible;
  for (const MarketDB::Product& product : session.data.Products()) {
    if (ProductVisible(product)) visible.push_back(&product);
  }
  grid.DrawProductGrid(Rect{panel.x, panel.y + TitleHeight, panel.width, panel.height - TitleHeight}.Inset(4),
                       visible);
}

bool ShopTab::ProductVisible(const MarketDB::Product& product) const {
  // Comes first, so neither a filter nor a search can bring up a hidden product.
  if (session.data.ProductHidden(product.id)) return false;
  // The category's value serves as the bit number, so the enum has to keep the same order as
  // CategoryNames, which labels the rows.
  if (categoryFilter.any() && !categoryFilter[static_cast<size_t>(product.category)]) return false;
  // Both sides are put in upper case, so the case typed doesn't matter, and the text may stand
  // anywhere in the name.
  return searchText.empty() || Contains(ToUpper(product.name), ToUpper(searchText));
}

}  // namespace saltmere

/*
 * Draws one row of a quick list, and the tooltip for it, from a quick code that stands for either
 * an item or a kind of ammunition. IsQuickItem makes that choice again at each step: it picks the
 * colours, the picture, the effect text and which set of notes goes at the right edge. An item's
 * notes include a state, worked out afresh from the ship on each draw, so nothing is kept between
 * calls. The tooltip borrows a market product record and overwrites its name and info with the
 * list's own words.
 */
#include "client/hud/list_rows.h"

#include "client/hud/hud_widgets.h"
#include "client/hud/quick_codes.h"
#include "client/hud/quick_slots.h"
#include "client/trade/item_tooltips.h"
#include "client/ui/ui.h"
#include "game/data/game_data.h"
#include "game/data/market_db.h"
#include "game/ship/notices.h"
#include "game/ship/ship_combat.h"

namespace saltmere {
namespace {

constexpr Color RowFill = WoodDark.WithAlpha(1);
constexpr Color Faint = White.WithAlpha(0.5f);
constexpr Color Ready{0.6f, 1, 0.6f, 1};
constexpr Color Running{0.5f, 0.9f, 1, 1};
constexpr Color Waiting{1, 0.6f, 0.4f, 1};
constexpr float TextLeft = 50;
constexpr float RightMargin = 6;

// The defaults are the ready state, so returning {} from the functions below means a green
// "Hazır".
struct ItemState {
  std::string text = "Hazır";
  Color color = Ready;
};

ItemState WindState(const ShipCombat& ship) {
  if (ship.WindActive()) return {fmt::format("Etkin {} sn", CeilToInt(ship.WindRemaining())), Running};
  const float wait = ship.WindCooldownRemaining();
  return wait > 0 ? ItemState{fmt::format("Bekle {} sn", CeilToInt(wait)), Waiting} : ItemState{};
}

ItemState CandleState(const ShipCombat& ship) {
  const int lit = ship.CandleLitCount();
  if (const float wait = ship.CandleCooldownRemaining(); wait > 0)
    return {fmt::format("Bekle {} sn ({}/{})", CeilToInt(wait), lit, CandleMaxLit), Waiting};
  if (lit >= CandleMaxLit) return {fmt::format("{}/{} yanıyor", lit, CandleMaxLit), Waiting};
  return lit > 0 ? ItemState{fmt::format("Hazır ({}/{} yanıyor)", lit, CandleMaxLit), HudAmber} : ItemState{};
}

// Wind and candle have cooldowns, so they work out their own state and ignore the flag. Scout and
// teleport show their remaining time while on and the ready state otherwise. Other items are plain
// switches and never read as ready.
ItemState StateOf(const ShipCombat& ship, int item) {
  const bool on = ship.ItemOn(item);
  switch (item) {
    case ItemWind: return WindState(ship);
    case ItemCandle: return CandleState(ship);
    case ItemScout: return on ? ItemState{"Etkin " + MinSec(ship.ScoutRemaining()), Running} : ItemState{};
    case ItemTeleport:
      if (!on) return {};
      return {fmt::format("Işınlanıyor {} sn", CeilToInt(ship.TeleportRemaining())), Running};
    default: return on ? ItemState{"AÇIK", Running} : ItemState{"KAPALI", Faint};
  }
}

// A code that is not an item is used directly as the ammunition number, here and in DrawListRow.
std::string EffectOf(const GameData& data, int code) {
  return IsQuickItem(code) ? ItemDesc(QuickItem(code)) : data.AmmoDamageText(code);
}

void DrawNote(std::string_view part, const Rect& r, std::string_view text, int size, Color color) {
  UiDraw::LabelP(part, r, text, size, color, Anchor::UpperRight, false, false);
}

void DrawAmmoNotes(const ShipCombat& ship, const QuickSlots& slots, const Rect& row, int ammo) {
  const float width = row.width - RightMargin;
  const int stock = ship.Stock(ammo);
  DrawNote("key", {row.x, row.y + 4, width, 16}, slots.AmmoKeyLabel(ammo), 10, Faint);
  // The amount per shot is raised to at least 1, so a kind that reports 0 is still coloured
  // against a real need.
  DrawNote("stock", {row.x, row.y + 24, width, 16}, N0(stock), 11,
           StockColor(stock, std::max(1, ship.PerShot(ammo))));
}

void DrawItemNotes(const ShipCombat& ship, const QuickSlots& slots, const Rect& row, int item) {
  const ItemState state = StateOf(ship, item);
  Rect line{row.x, row.y + 25, row.width - RightMargin, 14};
  UiDraw::LabelP("state", {row.x, row.y + 4, line.width, 18}, state.text, 12, state.color,
                 Anchor::UpperRight);

  const int stock = ship.Stock(ItemStock(item));
  DrawNote("stock", line, N0(stock), 10, stock <= 0 ? OutOfStock : White.WithAlpha(0.7f));
  // The stock font has to be in force before the count is measured, or the width would not match
  // the number just drawn. The key is then right-aligned in what is left: a count 20 wide takes 26
  // off the line, so the key ends 6 short of it.
  const UiFonts::Scope font(UiFonts::Part("stock"));
  line.width -= UiDraw::TextWidth(N0(stock), 10, false) + RightMargin;
  DrawNote("key", line, slots.ItemKey(item), 10, Faint);
}

// A record that is only shown; a stock kind that the market does not sell gets one too.
MarketDB::Product ListTipProduct(const GameData& data, int code) {
  const int stock = QuickStockSlot(code);
  const auto soldAs = [&]() -> MarketDB::Product {
    // Base products are searched first and the first match wins. The lambda returns a copy, so the
    // new name and info below do not reach the market's tables.
    for (const auto products : {data.BaseProducts(), data.Products()}) {
      for (const MarketDB::Product& product : products) {
        if (product.kind == MarketDB::Kind::Stock && product.item == stock) return product;
      }
    }
    return {.id = -1, .category = MarketDB::Category::Items, .item = stock, .packSize = 1};
  };
  MarketDB::Product product = soldAs();
  product.name = QuickName(data, code);
  product.info = EffectOf(data, code);
  return product;
}

}  // namespace

void DrawListRow(const ShipCombat& ship, const QuickSlots& slots, const Rect& row, int code) {
  const bool item = IsQuickItem(code);
  UiDraw::Rect(row, RowFill);
  // An active row keeps its own look under the mouse; the hover fill is only for the others.
  if (QuickActive(ship, code)) {
    UiDraw::Panel(row, item ? ItemOnFill.WithAlpha(0.2f) : SelectedFill, 2,
                  item ? ItemOnFrame : SelectedFrame);
  } else if (Gui::Hovered(row)) {
    UiDraw::Rect(row, HoverFill);
  }
  UiDraw::LabelP("name", {row.x + TextLeft, row.y + 4, 170, 18}, QuickName(ship.data, code), 14, White,
                 Anchor::UpperLeft);
  UiDraw::LabelP("damage", {row.x + TextLeft, row.y + 23, 190, 16}, EffectOf(ship.data, code), 11,
                 item ? Color{0.7f, 0.85f, 1, 0.9f} : Color{1, 0.85f, 0.5f, 0.9f}, Anchor::UpperLeft, false);

  const Rect picture{row.x + 2, row.y + 2, 40, 40};
  if (item) {
    Gui::DrawTexture(picture, QuickIcon(code), Gui::ScaleMode::Crop);
    DrawItemNotes(ship, slots, row, QuickItem(code));
  } else {
    DrawIcon(picture, QuickIcon(code), 2);
    DrawAmmoNotes(ship, slots, row, code);
  }
}

void DrawListProductTip(const ShipCombat& ship, const Rect& anchor, int code) {
  // This has to be a named object: it lives until the function returns, and so spans the tooltip
  // call.
  const UiFonts::Scope font(UiFonts::Use("market"));
  UiFonts::Part("desc");
  DrawProductTooltip(ship, anchor, ListTipProduct(ship.data, code));
}

}  // namespace saltmere

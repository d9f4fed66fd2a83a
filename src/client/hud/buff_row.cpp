/*
 * Draws one row of icons from left to right, first the player's own active items and then the
 * effect of candles in range. It does so only in the repaint event, so the tooltips are set there
 * too. DrawBuff joins the square, the time left, the stock and the tip for one item, and
 * DrawTimeLeft picks the form of the time by item.
 */
#include "client/hud/buff_row.h"

#include "client/hud/hud_widgets.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "game/ship/notices.h"

namespace saltmere {
namespace {

constexpr float IconSize = 40;
constexpr float IconPitch = 48;
constexpr int PercentPerCandle = 10;
constexpr Color TimeBlue{0.5f, 0.85f, 1, 1};
constexpr Color TimeAmber{1, 0.8f, 0.35f, 1};
constexpr Color CandleGold{1, 0.82f, 0.35f, 1};

void DrawSquare(const Rect& r, int item, Color glow, Color frame) {
  UiDraw::Rect(r.Inset(-3), glow);
  UiDraw::Rect(r, WoodDark);
  Gui::DrawTexture(r.Inset(2), LoadIcons().Item(item), Gui::ScaleMode::Crop);
  UiDraw::Border(r, 2, frame);
}

void DrawCorner(const Rect& r, std::string_view text, int size) {
  UiDraw::Label({r.x, r.Bottom() - 17, r.width - 3, 16}, text, size, White, Anchor::LowerRight);
}

// The bar drains downwards: with a quarter of the time left, an icon 40 high shows a strip of 10
// at its foot.
void DrawTimeBar(const Rect& r, float share, Color color) {
  const float height = r.height * share;
  UiDraw::Rect({r.x, r.Bottom() - height, 3, height}, color);
}

void DrawTimeLeft(const ShipCombat& ship, const Rect& r, int item) {
  switch (item) {
    case ItemWind:
      DrawTimeBar(r, ship.WindRemaining() / WindDuration, TimeBlue);
      // Rounded up, so the last part of a second still reads 1 and not 0.
      return DrawCorner(r, N0(CeilToInt(ship.WindRemaining())), 13);
    case ItemScout:
      DrawTimeBar(r, ship.ScoutRemaining() / ScoutDuration, TimeBlue);
      return DrawCorner(r, MinSec(ship.ScoutRemaining()), 12);
    case ItemCandle:
      DrawTimeBar(r, ship.CandleRemaining() / CandleDuration, TimeAmber);
      return DrawCorner(r, MinSec(ship.CandleRemaining()), 12);
    // Only a number here, with no bar beside it.
    case ItemTeleport: return DrawCorner(r, N0(CeilToInt(ship.TeleportRemaining())), 13);
    // Other items show no time at all.
    default: break;
  }
}

std::string BuffTip(const ShipCombat& ship, int item, int stock) {
  const std::string& name = ship.data.ItemName(item);
  // Several candles can burn at once, so their tip gives the number lit and the time of the one
  // lit last.
  if (item != ItemCandle) return fmt::format("{}: {}  •  kalan {}", name, ItemDesc(item), N0(stock));
  return fmt::format("{}: {}/{} yanıyor, en son yakılanın kalan süresi {}  •  kalan {}", name,
                     ship.CandleLitCount(), CandleMaxLit, MinSec(ship.CandleRemaining()), N0(stock));
}

void DrawBuff(Session& session, const Rect& r, int item) {
  // The item's number shifts the phase, so neighbouring icons do not glow in step. The pulse runs
  // from 0 to 1, which takes the glow's alpha from 0.15 to 0.3.
  const float pulse = static_cast<float>(0.5 + 0.5 * std::sin(3 * Gui::Time() + item));
  const int stock = session.ship.Stock(ItemStock(item));
  DrawSquare(r, item, {0.3f, 0.65f, 1, 0.15f + 0.15f * pulse}, ItemOnFrame);
  DrawTimeLeft(session.ship, r, item);
  UiDraw::LabelP("count", {r.x - 8, r.Bottom() + 1, r.width + 16, 14}, ItemCountText(stock), 11,
                 stock > 0 ? White : Color{1, 0.45f, 0.4f, 1}, Anchor::UpperCenter);
  if (Gui::Hovered(r)) session.windows.SetHudTip(BuffTip(session.ship, item, stock), r);
}

void DrawCandleEpIcon(Session& session, const Rect& r) {
  // This counts the candles of other players too, so the icon can appear when the player has lit
  // none.
  const int stack = session.ship.CandleStack(session.ships);
  if (stack == 0) return;
  DrawSquare(r, ItemCandle, {1, 0.75f, 0.25f, 0.18f + 0.17f * Gui::Pulse(3)}, CandleGold);
  if (stack > 1) DrawCorner(r, fmt::format("x{}", stack), 12);
  // Three candles in range read as +%30.
  UiDraw::LabelP("count", {r.x - 14, r.Bottom() + 1, r.width + 28, 14},
                 fmt::format("+%{} EP", PercentPerCandle * stack), 11, CandleGold, Anchor::UpperCenter);
  if (!Gui::Hovered(r)) return;
  session.windows.SetHudTip(
      fmt::format(
          "Mum etkisi (kendi ve diğer oyuncuların mumları): {} mumun menzilindesin, kazandığın EP +%{} (en çok {} mum, +%{})",
          stack, PercentPerCandle * stack, CandleMaxStack, PercentPerCandle * CandleMaxStack),
      r);
}

}  // namespace

void DrawBuffIcons(Session& session) {
  if (!Gui::IsRepaint()) return;
  Rect r{MapGrid::LeftW() + 110, MapGrid::TopH() + 34, IconSize, IconSize};
  for (int item = 0; item < ItemCount; ++item) {
    // An idle item leaves no gap, since the place moves on only after an icon is drawn.
    if (!session.ship.ItemOn(item)) continue;
    DrawBuff(session, r, item);
    r.x += IconPitch;
  }
  // The rectangle now stands one pitch past the last item, or at the row's start if none is on.
  DrawCandleEpIcon(session, r);
}

}  // namespace saltmere

/*
 * Small helpers that turn pointer and stock into clicks, tips, texts and colours for the bars.
 */
#include "client/hud/hud_widgets.h"

#include "client/ui/ui.h"

namespace saltmere {
namespace {

constexpr int LongestCount = 99'999;
constexpr int EndlessCount = 1'000'000;

}  // namespace

// Under an open list the button is not even tried, so the press is left for the list.
bool HudPointer::Clicked(const Rect& r) const { return !overPopup && Gui::Button(r); }

void HudPointer::OfferTip(const Rect& anchor, std::string text) {
  if (!anchor.Contains(mouse)) return;
  // A later offer replaces an earlier one.
  tip = std::move(text);
  tipAnchor = anchor;
}

std::string ShortCount(int count) {
  // 99,999 is still written in full, while 123456 becomes "1234...".
  return count <= LongestCount ? N0(count) : std::to_string(count).substr(0, 4) + "...";
}

std::string ItemCountText(int count) { return count < EndlessCount ? ShortCount(count) : "∞"; }

Color StockColor(int count, int perShot) {
  // With 10 to a shot, 10 is white, 5 amber and 0 red.
  if (count >= perShot) return White.WithAlpha(0.9f);
  return count <= 0 ? OutOfStock : Color{1, 0.7f, 0.3f, 1};
}

void DrawStockCount(const Rect& r, int count, Color color, Anchor anchor) {
  const bool endless = count >= EndlessCount;
  // An endless stock ignores the caller's colour.
  UiDraw::LabelP("stock", r, ItemCountText(count), endless ? 14 : 11,
                 endless ? Color{1, 0.25f, 0.2f, 1} : color, anchor);
}

void DrawPadlock(const Rect& r, bool locked) {
  if (const Texture* picture = UiIcon(locked ? "lock_closed" : "lock_open")) return DrawIcon(r, picture);
  UiDraw::Label(r, locked ? "K" : "A", 14, Gold, Anchor::MiddleCenter);
}

}  // namespace saltmere

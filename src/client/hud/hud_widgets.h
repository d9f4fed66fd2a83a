// What the bars at the foot of the screen share: their measures, the pointer, and stock counts.
#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/gui/text_style.h"

namespace saltmere {

// The main bar and the quick bar have the same ten slots.
namespace SlotBar {

inline constexpr int SlotCount = 10;
inline constexpr float Slot = 58;
inline constexpr float SlotGap = 6;
inline constexpr float BarPad = 9;
inline constexpr float Width = 2 * BarPad + SlotCount * (Slot + SlotGap) - SlotGap;
inline constexpr float Height = 2 * BarPad + Slot;

constexpr Rect SlotRect(const Rect& bar, int slot) {
  return {bar.x + BarPad + slot * (Slot + SlotGap), bar.y + BarPad, Slot, Slot};
}

}  // namespace SlotBar

inline constexpr Color HudAmber{1, 0.85f, 0.4f, 1};
inline constexpr Color SelectedFrame{1, 0.85f, 0.35f, 1};
inline constexpr Color SelectedFill{1, 0.8f, 0.3f, 0.22f};
inline constexpr Color ItemOnFrame{0.5f, 0.8f, 1, 1};
inline constexpr Color ItemOnFill{0.3f, 0.6f, 1, 0.22f};
inline constexpr Color HoverFill{1, 1, 1, 0.08f};
inline constexpr Color OutOfStock{1, 0.4f, 0.35f, 1};

// The pointer as the bars see it in one GUI event, in the HUD's units, and the tooltip that they report.
struct HudPointer {
  bool Over(const Rect& r) const { return !overPopup && r.Contains(mouse); }
  bool Clicked(const Rect& r) const;
  // Only if the pointer is on the anchor.
  void OfferTip(const Rect& anchor, std::string text);

  Vec2 mouse{};
  // The open list lies over the bars, and takes their clicks.
  bool overPopup = false;
  std::string tip;
  Rect tipAnchor;
};

std::string ShortCount(int count);
std::string ItemCountText(int count);
// Warns when the stock is short of one shot.
Color StockColor(int count, int perShot);
void DrawStockCount(const Rect& r, int count, Color color, Anchor anchor);
// A letter stands in for a missing picture.
void DrawPadlock(const Rect& r, bool locked);

}  // namespace saltmere

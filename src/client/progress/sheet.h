// The look that the quest, spy and ship windows share: their colours, frames, columns and lists.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "client/ui/ui.h"

namespace saltmere::Sheet {

inline constexpr Color Heading{1, 0.85f, 0.4f, 1};
inline constexpr Color Parchment{0.95f, 0.92f, 0.85f, 1};
inline constexpr Color Caption{0.72f, 0.78f, 0.88f, 1};
inline constexpr Color Good{0.5f, 1, 0.5f, 1};
inline constexpr Color Bad{1, 0.55f, 0.48f, 1};
inline constexpr Color Warning{1, 0.7f, 0.45f, 1};
inline constexpr Color Hairline = Gold.WithAlpha(0.35f);

// For a label's `bold`.
inline constexpr bool Regular = false;

// The room between two columns.
inline constexpr float Gap = 10;

// A row across the area, `down` below its top and `margin` in from its sides.
constexpr Rect Line(const Rect& area, float down, float height, float margin = 0) {
  return {area.x + margin, area.y + down, area.width - 2 * margin, height};
}
// A box of that size, centred across the area.
constexpr Rect Middle(const Rect& area, float down, float width, float height) {
  return {area.Center().x - width / 2, area.y + down, width, height};
}
// What is left of the area from `down` below its top.
constexpr Rect Below(const Rect& area, float down) { return Line(area, down, area.height - down); }
constexpr std::pair<Rect, Rect> Halves(const Rect& row, float gap) {
  const Rect left{row.x, row.y, (row.width - gap) / 2, row.height};
  return {left, left.Moved(left.width + gap, 0)};
}
// Both take a column and its gap off the area.
Rect CutLeft(Rect& area, float width);
Rect CutRight(Rect& area, float width);

// A main window, centred under the top bar until the player drags it.
Rect PlaceWindow(std::string_view key, float width, float height);
// Returns the header bar.
Rect DrawFrame(const Rect& window, float headerHeight = 34);
bool CloseClicked(const Rect& header, float side = 24);
// The bar under the header with its one line; returns the window's body beneath it.
Rect DrawInfoBar(const Rect& window, const Rect& header, std::string_view text);
// After everything in the window: what no control has taken must not reach the sea.
void KeepPresses(const Rect& window);
void KeepPressesAndWheel(const Rect& window);

bool Tab(const Rect& r, std::string_view text, bool lit);
bool GreenButton(const Rect& r, std::string_view text, bool enabled = true);
bool RedButton(const Rect& r, std::string_view text);
bool BrownButton(const Rect& r, std::string_view text, bool enabled = true);
bool BlueButton(const Rect& r, std::string_view text, bool enabled = true);
// A boxed field of one line; returns the edited text.
std::string TextField(const Rect& r, std::string_view name, std::string_view text, int maxLength);
int NumberField(const Rect& r, std::string_view id, int value, int max, int maxDigits, int fontSize);

void DrawPanel(const Rect& r);
// With six faint stripes.
void DrawBandedPanel(const Rect& r, Color fill, Color band);
void DrawColumn(const Rect& r, std::string_view title, std::string_view description = {});
void DrawFancyTitle(const Rect& r, std::string_view text, int size);
// The ground of a row that can be chosen.
void DrawRow(const Rect& r, bool selected);
void DrawIconBox(const Rect& r, const Texture* icon, float inset);
void DrawProgress(const Rect& r, float fraction, Color fill);
using UiDraw::FittedLabel;

// Whether the pointer rests on something that has a tooltip.
inline bool WantsTip(const Rect& r) { return Gui::Hovered(r) && UiDraw::TipsAllowed(); }

// A view that scrolls by wheel, bar and finger. While it lives, coordinates begin at its content's top left.
class List {
 public:
  List(std::string_view key, const Rect& area, Vec2& scroll, float contentHeight);

  // Without the bar.
  static float RowWidth(const Rect& area, float contentHeight);
  Rect Row(float y, float height) const { return {0, y, width, height}; }
  // In the coordinates around the list.
  Rect Outside(const Rect& row) const { return row.Moved(origin.x, origin.y); }

 private:
  float width;
  Gui::ScrollView view;
  Vec2 origin;
};

}  // namespace saltmere::Sheet

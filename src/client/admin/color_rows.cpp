/*
 * Draws the colour choices and reports clicks in the same call. The caller keeps the packed
 * colour, passes it in each frame and stores what comes back, so nothing is remembered here.
 */
#include "client/admin/color_rows.h"

#include "client/admin/admin_widgets.h"

namespace saltmere {

bool DefaultColorBox(const Rect& r, std::string_view text, bool chosen) {
  if (chosen) {
    UiDraw::Panel(r, {0.45f, 0.32f, 0.1f, 1}, 2, {1, 0.9f, 0.5f, 1});
  } else {
    UiDraw::Panel(r, {0.15f, 0.1f, 0.06f, 1}, 1, White.WithAlpha(0.35f));
  }
  UiDraw::Label(r, text, 11, White, Anchor::MiddleCenter);
  return Gui::Button(r);
}

bool ColorSwatch(const Rect& r, Color color, bool chosen) {
  const Color frame = chosen ? White : Gui::Hovered(r) ? White.WithAlpha(0.8f) : Black.WithAlpha(0.6f);
  UiDraw::Panel(r, color, chosen ? 3 : 1, frame);
  return Gui::Button(r);
}

int AnnColorRow(const Rect& row, std::string_view label, int current) {
  AdminLabel({row.x, row.y, 120, row.height}, label);
  const float side = row.height - 4;
  const Rect byDefault{row.x + 124, row.y + 2, 86, side};
  // 0 is reserved for the default and is not a palette entry.
  if (DefaultColorBox(byDefault, "Varsayılan", current == 0)) current = 0;

  // A row 28 high gives swatches of 24, starting at 218 from the row's left and 30 apart.
  Rect swatch{byDefault.Right() + 8, byDefault.y, side, side};
  for (const Color& color : AnnPalette) {
    if (ColorSwatch(swatch, color, current == PackColor(color))) current = PackColor(color);
    swatch.x += side + 6;
  }
  return current;
}

}  // namespace saltmere

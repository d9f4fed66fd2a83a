/*
 * Draws the autopilot window's small controls, and reads the clicks on them in the same call.
 * Nothing is remembered between calls: the caller owns the value, passes it in and stores what
 * comes back.
 */
#include "client/autopilot/ap_controls.h"

#include "client/ui/ui.h"

namespace saltmere::Ap {
namespace {

constexpr float ArrowWidth = 26;
constexpr TextStyle ApFieldStyle =
    TextStyle().Size(16).Bold().Align(Anchor::MiddleCenter).Clip().Colored(Ink);

// Goes a fifth of the way to white under the pointer, so a channel of 0.5 becomes 0.6.
Color Lit(Color color, bool hovered) { return hovered ? Lerp(color, White, 0.2f) : color; }

bool Arrow(const Rect& r, std::string_view sign) {
  UiDraw::Panel(r, Lit({0.55f, 0.36f, 0.14f, 1}, Gui::Hovered(r)), 1, Outline);
  UiDraw::Label(r, sign, 12, White, Anchor::MiddleCenter);
  return Gui::Button(r);
}

}  // namespace

void InkLabel(const Rect& r, std::string_view text, int size, Color color, Anchor anchor) {
  UiDraw::Label(r, text, size, color, anchor, true, false);
}

void Checkbox(const Rect& r, bool on) {
  UiDraw::Panel(r, on ? Color{0.2f, 0.45f, 0.75f, 1} : Cream, 1, Outline);
  if (on) UiDraw::Label(r, "✓", 15, White, Anchor::MiddleCenter);
}

// Dashes of 4 with gaps of 4: from 0 to 20 they start at 0, 8 and 16. The last one isn't cut, so
// it can reach a little past the end.
void DashedLine(float from, float to, float y, float alpha) {
  if (!Gui::IsRepaint()) return;
  for (float x = from; x < to; x += 8) UiDraw::Rect({x, y, 4, 1}, Outline.WithAlpha(alpha));
}

// With a range of 1 to 5, the right arrow turns 5 into 1 and the left one turns 1 into 5. The
// label is drawn before the arrows are read, so it still belongs to the old value in the pass of
// the click.
int Cycler(const Rect& r, int value, int min, int max, std::string_view label) {
  UiDraw::Panel(r, {0.82f, 0.64f, 0.32f, 1}, 1, Outline);
  InkLabel(r, label, 14, Ink, Anchor::MiddleCenter);
  if (Arrow({r.x, r.y, ArrowWidth, r.height}, "◀")) return value <= min ? max : value - 1;
  if (Arrow({r.Right() - ArrowWidth, r.y, ArrowWidth, r.height}, "▶")) return value >= max ? min : value + 1;
  return value;
}

int ApNumBox(const Rect& r, std::string_view id, int value, int min, int max) {
  UiDraw::Panel(r, Cream, 1, Outline);
  return UiDraw::IntField(r.Inset(3, 2), id, value, min, max, Count(std::to_string(max)), ApFieldStyle);
}

bool ApMiniButton(const Rect& r, std::string_view text, bool enabled, bool red) {
  const Color body = red ? Color{0.62f, 0.14f, 0.1f, 1} : Color{0.5f, 0.33f, 0.14f, 1};
  UiDraw::Panel(r, enabled ? Lit(body, Gui::Hovered(r)) : Color{0.72f, 0.68f, 0.6f, 1}, 1,
                Outline.WithAlpha(enabled ? 1 : 0.4f));
  UiDraw::Label(r, text, red ? 12 : 10, White.WithAlpha(enabled ? 1 : 0.6f), Anchor::MiddleCenter, true,
                enabled);
  // A disabled button isn't even asked for a click, so it can't return true.
  return enabled && Gui::Button(r);
}

}  // namespace saltmere::Ap

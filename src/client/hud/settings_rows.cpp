/*
 * Builds the settings tabs' rows and carries each change straight into the option it is given.
 * Take hands out the next strip and advances y, so the order of calls is the order on the screen.
 * Radio, SliderIn, Value and Text draw in a rectangle they are given, which lets several of them
 * share one row. Sizes depend on the row height, which tells a phone's layout from a desktop's.
 */
#include "client/hud/settings_rows.h"

#include "client/ui/ui.h"

namespace saltmere {
namespace {

// At the left of the row.
Rect DrawChoiceBox(const Rect& row, float side) {
  const Rect box{row.x, row.Center().y - side / 2, side, side};
  // The hover is tested on the whole row, as the whole row is what takes the click.
  UiDraw::Panel(box, {0.08f, 0.08f, 0.08f, 1}, 1, White.WithAlpha(Gui::Hovered(row) ? 1 : 0.55f));
  return box;
}

void DrawChoiceLabel(const Rect& row, float left, std::string_view text, int size, bool on) {
  SettingsRows::Text({left, row.y, row.Right() - left, row.height}, text, size,
                     White.WithAlpha(on ? 1 : 0.7f));
}

}  // namespace

Rect SettingsRows::Take(float rows) {
  const Rect row = Peek(rows);
  y += row.height;
  return row;
}

void SettingsRows::SectionTitle(std::string_view text) {
  const Rect row = Take();
  // Leaves room for the title between two lines. At a width of 500 the gap is 200, and the lines
  // run from 20 to 140 and from 360 to 480.
  const float gap = std::min(260.0f, 0.4f * width);
  for (const float x : {20.0f, (width + gap) / 2 + 10})
    UiDraw::Rect({x, row.Center().y, (width - gap) / 2 - 30, 1}, White.WithAlpha(0.25f));
  UiDraw::Label(row, text, 14, White, Anchor::MiddleCenter);
}

bool SettingsRows::Check(std::string_view text, const GameSettings::Switch& option) {
  const Rect row = Take();
  // Read before the click is handled, so a flipped option shows its new state at the next drawing.
  const bool on = option();
  const Rect box = DrawChoiceBox(row, Large() ? 26 : 16);
  if (on) UiDraw::Label(box, "✓", FontSize(20, 14), {0.6f, 1, 0.6f, 1}, Anchor::MiddleCenter);
  DrawChoiceLabel(row, box.Right() + 10, text, FontSize(15, 13), on);
  const bool flipped = Gui::Button(row);
  if (flipped) option.Set(!on);
  return flipped;
}

void SettingsRows::VolumeRow(std::string_view label, const GameSettings::Number& option,
                             std::string_view id) {
  const Rect row = Take();
  Text(row, label, FontSize(14, 13));
  // Stored before the value is written out, so the number beside the slider is already the new
  // one.
  option.Set(RoundToInt(SliderIn(row, 0.4f, 0.9f, option(), option.min, option.max, id)));
  Value(row, fmt::format("%{}", option()));
}

bool SettingsRows::Radio(const Rect& r, std::string_view label, bool on) const {
  const Rect box = DrawChoiceBox(r, Large() ? 22 : 14);
  if (on) UiDraw::Rect(box.Inset(box.width / 4), {0.95f, 0.85f, 0.5f, 1});
  DrawChoiceLabel(r, box.Right() + 6, label, FontSize(14, 12), on);
  return Gui::Button(r);
}

float SettingsRows::SliderIn(const Rect& row, float from, float to, float value, float min, float max,
                             std::string_view id) const {
  // The slider takes the middle 40% of the row's height. From 0.4 to 0.9 of a row 500 wide, it
  // begins 200 in and is 250 wide.
  return Slider({row.x + from * row.width, row.y + 0.3f * rowH, (to - from) * row.width, 0.4f * rowH}, value,
                min, max, id);
}

void SettingsRows::Value(const Rect& row, std::string_view text) {
  UiDraw::Label(row, text, 13, {1, 0.85f, 0.5f, 1}, Anchor::MiddleRight, false);
}

void SettingsRows::Text(const Rect& r, std::string_view text, int size, Color color) {
  UiDraw::Label(r, text, size, color, Anchor::MiddleLeft, false);
}

}  // namespace saltmere

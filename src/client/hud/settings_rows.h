// The rows of which the settings window's tabs are made. Each draws at `y` and moves it down.
#pragma once

#include <string_view>

#include "client/ui/game_settings.h"
#include "platform/core/rect.h"
#include "platform/gui/text_style.h"

namespace saltmere {

struct SettingsRows {
  static constexpr float Margin = 24;

  // A phone's rows are made for fingers.
  bool Large() const { return rowH > 36; }
  int FontSize(int large, int small) const { return Large() ? large : small; }

  // Between the margins, `rows` high, at `y`; Take moves on as well.
  Rect Peek(float rows = 1) const { return {Margin, y, width - 2 * Margin, rows * rowH}; }
  Rect Take(float rows = 1);

  void SectionTitle(std::string_view text);
  // Returns whether the player has just flipped the option.
  bool Check(std::string_view text, const GameSettings::Switch& option);
  void VolumeRow(std::string_view label, const GameSettings::Number& option, std::string_view id);

  // These do not move on.
  bool Radio(const Rect& r, std::string_view label, bool on) const;
  // The slider begins and ends at these shares of the row's width.
  float SliderIn(const Rect& row, float from, float to, float value, float min, float max,
                 std::string_view id) const;
  // A slider's value, at the right end of its row.
  static void Value(const Rect& row, std::string_view text);
  static void Text(const Rect& r, std::string_view text, int size, Color color = White);

  float width;
  float rowH;
  float y = 0;
};

}  // namespace saltmere

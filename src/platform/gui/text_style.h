// How a text looks. A style is a small value; derive one in a single expression:
//   constexpr TextStyle Heading = LabelStyle.Size(16).Bold().Colored(Gold).Align(Anchor::MiddleCenter);
#pragma once

#include "platform/core/color.h"
#include "platform/gfx/font_style.h"

namespace saltmere {

enum class Anchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

// A text has one colour, hovered and focused too, and is never read as markup.
struct TextStyle {
  int fontSize = 13;
  FontFamily font = FontFamily::Game;
  FontStyle fontStyle = FontStyle::Normal;
  Anchor anchor = Anchor::UpperLeft;
  bool wordWrap = false;
  // Cuts the text off at its rectangle.
  bool clip = false;
  // A text field's dark box, which lights up with the focus.
  bool background = false;
  // How far right of and below the text its black shadow lies; 0 for none.
  float shadow = 0;
  Color color = White;
  Padding padding;

  template <class T>
  constexpr TextStyle With(T TextStyle::*field, T value) const {
    TextStyle copy = *this;
    copy.*field = value;
    return copy;
  }

  constexpr TextStyle Size(int size) const { return With(&TextStyle::fontSize, size); }
  constexpr TextStyle Font(FontFamily family) const { return With(&TextStyle::font, family); }
  constexpr TextStyle Styled(FontStyle style) const { return With(&TextStyle::fontStyle, style); }
  constexpr TextStyle Bold(bool on = true) const { return Styled(MakeFontStyle(on, IsItalic(fontStyle))); }
  constexpr TextStyle Italic(bool on = true) const { return Styled(MakeFontStyle(IsBold(fontStyle), on)); }
  constexpr TextStyle Align(Anchor to) const { return With(&TextStyle::anchor, to); }
  constexpr TextStyle Wrap(bool on = true) const { return With(&TextStyle::wordWrap, on); }
  constexpr TextStyle NoWrap() const { return Wrap(false); }
  constexpr TextStyle Clip(bool on = true) const { return With(&TextStyle::clip, on); }
  constexpr TextStyle NoBackground() const { return With(&TextStyle::background, false); }
  constexpr TextStyle Shadow(float offset) const { return With(&TextStyle::shadow, offset); }
  constexpr TextStyle Colored(Color to) const { return With(&TextStyle::color, to); }
  constexpr TextStyle Padded(float left, float right, float top, float bottom) const {
    return With(&TextStyle::padding, Padding{left, right, top, bottom});
  }
  constexpr TextStyle Padded(float all) const { return Padded(all, all, all, all); }
};

// The default label wraps; the default field is a box that cuts its text off.
inline constexpr TextStyle LabelStyle{.wordWrap = true, .padding = {0, 0, 2, 2}};
inline constexpr TextStyle FieldStyle{.clip = true, .background = true, .padding = {4, 4, 2, 2}};

}  // namespace saltmere

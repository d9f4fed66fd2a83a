// A text laid out in a rectangle, for labels and text controls alike. Everything is in units.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/rect.h"
#include "platform/gfx/font_shaping.h"
#include "platform/gui/text_style.h"

namespace saltmere {

// The lines are kept in one buffer of the GUI's, so only the block made last may be used.
class TextBlock {
 public:
  TextBlock(const Rect& r, std::string_view text, const TextStyle& style);

  // The rectangle without its padding.
  const Rect& Inner() const { return inner; }
  Vec2 Size() const;
  // Around the lettering.
  Rect Bounds() const;
  float LineHeight() const { return shaped.lineHeight * size; }
  int LineCount() const { return Count(lines); }
  const TextLine& Line(int index) const { return lines[index]; }
  int LineOf(int position) const;

  // Moves the text within its rectangle.
  void Shift(Vec2 by) { shift += by; }
  // The top of a cursor at this position of a line.
  Vec2 PointOf(int line, int position) const;
  Vec2 PointOf(int position) const { return PointOf(LineOf(position), position); }
  int PositionAt(Vec2 point) const;

  // With the style's shadow, and multiplied by the tint.
  void Draw() const;

 private:
  Vec2 LineOrigin(int line) const;
  void DrawGlyphs(Vec2 pixelOffset, Color color, bool shadow) const;

  const TextStyle& style;
  const ShapedText& shaped;
  std::vector<TextLine>& lines;
  float size;
  Rect inner;
  Vec2 shift;
};

void DrawFieldBackground(const Rect& r, bool focused);
// Notes a text for the tests, if they have asked for that.
void RecordText(const Rect& r, std::string_view text, Color color, std::string_view control = {});

}  // namespace saltmere

// A text as a row of glyphs, and that row broken into lines. Lengths are in ems, so they hold at every size.
#pragma once

#include <cstdint>
#include <vector>

namespace saltmere {

struct GlyphId {
  uint16_t face = 0;
  uint16_t index = 0;
};

// One glyph for each character.
struct ShapedText {
  struct Glyph {
    char32_t character;
    GlyphId id;
    float x;
  };

  std::vector<Glyph> glyphs;
  float width = 0;
  float ascent = 0;
  float lineHeight = 0;

  int Length() const { return static_cast<int>(glyphs.size()); }
  // Where a character begins; the length stands for the text's end.
  float XOf(int index) const { return index < Length() ? glyphs[index].x : width; }
};

// The characters from begin up to end; the line feed or the blanks at which it was broken are left out.
struct TextLine {
  int begin = 0;
  int end = 0;
  float width = 0;
};

// Breaks at line feeds, and where a line would pass the width: between words, or inside a word that is too
// long by itself. There is always at least one line.
void BreakLines(const ShapedText& text, float maxWidth, std::vector<TextLine>& lines);

}  // namespace saltmere

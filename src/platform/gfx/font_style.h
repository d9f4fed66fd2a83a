// What chooses a typeface: a family and a style.
#pragma once

#include <cstdint>

namespace saltmere {

enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldItalic };

constexpr bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldItalic; }
constexpr bool IsItalic(FontStyle style) { return style >= FontStyle::Italic; }

constexpr FontStyle MakeFontStyle(bool bold, bool italic = false) {
  return static_cast<FontStyle>((bold ? 1 : 0) + (italic ? 2 : 0));
}

// The game's own family, or one that Fonts::Family has found in the system.
enum class FontFamily : uint8_t { Game };

}  // namespace saltmere

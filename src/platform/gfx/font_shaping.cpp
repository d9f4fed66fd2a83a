#include "platform/gfx/font_shaping.h"

namespace saltmere {
namespace {

// A text must fit a box that was made as wide as it measures, whatever the rounding on the way.
constexpr float WidthTolerance = 0.005f;

struct LineBreak {
  int end;
  int next;
};

LineBreak FindBreak(const ShapedText& text, int begin, float maxWidth) {
  const float limit = text.XOf(begin) + maxWidth + WidthTolerance;
  LineBreak betweenWords{begin, begin};
  for (int i = begin; i < text.Length(); ++i) {
    const char32_t character = text.glyphs[i].character;
    if (character == U'\n') return {i, i + 1};
    if (character == U' ') {
      betweenWords = {betweenWords.next == i ? betweenWords.end : i, i + 1};
    } else if (i > begin && text.XOf(i + 1) > limit) {
      return betweenWords.end > begin ? betweenWords : LineBreak{i, i};
    }
  }
  return {text.Length(), text.Length() + 1};
}

}  // namespace

void BreakLines(const ShapedText& text, float maxWidth, std::vector<TextLine>& lines) {
  lines.clear();
  for (int begin = 0; begin <= text.Length();) {
    const auto [end, next] = FindBreak(text, begin, maxWidth);
    lines.push_back({begin, end, text.XOf(end) - text.XOf(begin)});
    begin = next;
  }
}

}  // namespace saltmere

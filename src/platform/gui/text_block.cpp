/*
 * Breaks shaped text into lines, aligns them in a padded rectangle, converts between text
 * positions and points, and draws the glyphs as quads. Line widths and glyph offsets are in ems;
 * the font size turns them into GUI units, and the context's scale turns those into screen pixels.
 * Label draws and records a block during a repaint, while TextSize and TextHeight build one just
 * to measure it.
 */
#include "platform/gui/text_block.h"

#include <limits>

#include "platform/gfx/fonts.h"
#include "platform/gui/context.h"
#include "platform/gui/gui.h"
#include "platform/gui/platform.h"

namespace saltmere {
namespace {

constexpr float Unlimited = std::numeric_limits<float>::infinity();
constexpr float ShadowAlpha = 0.75f;
constexpr float FieldRadius = 3;
constexpr Color FieldFill{0.02f, 0.02f, 0.03f, 0.6f};
constexpr Color FieldRim{1, 1, 1, 0.22f};
constexpr Color FocusedFieldRim{1, 0.85f, 0.5f, 0.9f};

Fonts& CurrentFonts() { return Platform::Current().GetFonts(); }

// The share of the spare room that lies left of and above the text.
Vec2 AlignmentOf(Anchor anchor) {
  // Reads the anchor as an index that runs row by row through a 3 by 3 grid. Value 5 is column 2,
  // row 1 and gives (1, 0.5): all spare width to the left, half the spare height above.
  const int column = static_cast<int>(anchor) % 3;
  const int row = static_cast<int>(anchor) / 3;
  return Vec2(column, row) / 2.0f;
}

Vec2 PaddingOf(const TextStyle& style) {
  return {style.padding.left + style.padding.right, style.padding.top + style.padding.bottom};
}

}  // namespace

// A font size below 1 counts as 1, which keeps the divisions by size defined.
TextBlock::TextBlock(const Rect& r, std::string_view text, const TextStyle& style)
    : style(style),
      shaped(CurrentFonts().Shape(text, style.font, style.fontStyle)),
      lines(CurrentGui().lines),
      size(static_cast<float>(std::max(style.fontSize, 1))),
      inner{r.x + style.padding.left, r.y + style.padding.top, r.width - PaddingOf(style).x,
            r.height - PaddingOf(style).y} {
  // Lines are broken in ems, so an inner width of 300 at size 20 becomes a limit of 15.
  BreakLines(shaped, style.wordWrap ? inner.width / size : Unlimited, lines);
}

Vec2 TextBlock::Size() const {
  float widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, line.width);
  return {widest * size, static_cast<float>(LineCount()) * LineHeight()};
}

Rect TextBlock::Bounds() const {
  const Vec2 corner = inner.Position() + shift + (inner.Size() - Size()) * AlignmentOf(style.anchor);
  return {corner.x, corner.y, Size().x, Size().y};
}

// Each line is aligned by its own width, but all share the height of the whole block. In a width
// of 200, centred lines of 100 and 60 start at 50 and 70. Text larger than its box has negative
// spare room, so when centred it spills over both sides equally.
Vec2 TextBlock::LineOrigin(int line) const {
  const Vec2 taken{lines[line].width * size, static_cast<float>(LineCount()) * LineHeight()};
  const Vec2 first = inner.Position() + shift + (inner.Size() - taken) * AlignmentOf(style.anchor);
  return first + Vec2(0, static_cast<float>(line) * LineHeight());
}

// A position where a line begins belongs to that line, not to the end of the one before.
int TextBlock::LineOf(int position) const {
  int line = 0;
  while (line + 1 < LineCount() && lines[line + 1].begin <= position) ++line;
  return line;
}

// XOf runs on through the whole text, so the offset of the line's first position is taken off.
Vec2 TextBlock::PointOf(int line, int position) const {
  return LineOrigin(line) + Vec2((shaped.XOf(position) - shaped.XOf(lines[line].begin)) * size, 0);
}

int TextBlock::PositionAt(Vec2 point) const {
  // A point above the first line or below the last counts as lying on that line.
  const int line = Clamp(FloorToInt((point.y - LineOrigin(0).y) / LineHeight()), 0, LineCount() - 1);
  int position = lines[line].begin;
  // Brings the point onto the running scale of XOf. The loop then passes a glyph once x is beyond
  // its middle: for one from 1.0 to 1.6 ems, 1.2 stays before it and 1.4 goes after it.
  const float x = shaped.XOf(position) + (point.x - LineOrigin(line).x) / size;
  while (position < lines[line].end && (shaped.XOf(position) + shaped.XOf(position + 1)) / 2 < x) ++position;
  return position;
}

void TextBlock::Draw() const {
  const Color color = style.color * Gui::Tint();
  if (style.shadow > 0) {
    // The shadow is drawn first so that the text covers it. Its offset is a whole number of pixels
    // and at least one: a shadow of 1 at scale 1.5 gives 2.
    const float pixels = std::max(1.0f, std::round(style.shadow * Gui::Scale()));
    DrawGlyphs({pixels, pixels}, Black.WithAlpha(ShadowAlpha * color.a), true);
  }
  DrawGlyphs({}, color, false);
}

void TextBlock::DrawGlyphs(Vec2 pixelOffset, Color color, bool shadow) const {
  GuiContext& gui = CurrentGui();
  Fonts& fonts = CurrentFonts();
  const float em = size * gui.scale;
  GuiQuad quad{.source = GuiQuad::Source::Glyph};
  const Color tinted = Premultiplied(color);
  // A pictograph keeps its own colours; only its shadow is dark.
  const Color untinted = shadow ? tinted : Premultiplied(White.WithAlpha(color.a));

  for (int line = 0; line < LineCount(); ++line) {
    // A line starts on a whole pixel, so a moving label keeps its look.
    const Vec2 origin = gui.ToScreen(LineOrigin(line)) + pixelOffset;
    const float baseline = std::round(origin.y + shaped.ascent * em);
    // The margins of one em below the clip's top and two above its bottom are wide enough to keep
    // lines that are partly in view; the rest are skipped before any glyph is rasterised.
    if (baseline + em < gui.clip.area.top || baseline - 2 * em > gui.clip.area.bottom) continue;

    for (int i = lines[line].begin; i < lines[line].end; ++i) {
      // Offsets count from the start of the line in fractions of a pixel, so a glyph keeps its
      // phase when the label moves. If Phases were 4, an offset of 10.3 pixels would be 41 steps:
      // 10 whole pixels and phase 1.
      const int steps = RoundToInt((shaped.XOf(i) - shaped.XOf(lines[line].begin)) * em * Fonts::Phases);
      const int wholePixels = steps / Fonts::Phases;
      const GlyphImage image = fonts.Rasterise(shaped.glyphs[i].id, em, std::abs(steps % Fonts::Phases));
      const Vec2 corner = Vec2(std::round(origin.x), baseline) + Vec2(wholePixels + image.left, image.top);
      const Vec2 extent(image.width, image.height);
      const Vec2 texel(image.x, image.y);
      quad.top = quad.bottom = image.colour ? untinted : tinted;
      quad.area = Edges::Of({corner.x, corner.y, extent.x, extent.y});
      // The part has the same extent as the area and is in texels, so one atlas texel lands on one
      // screen pixel.
      quad.part = Edges::Of({texel.x, texel.y, extent.x, extent.y});
      gui.Add(quad);
    }
  }
}

void DrawFieldBackground(const Rect& r, bool focused) {
  Gui::DrawShape(r, FieldFill * Gui::Tint(), {FieldRadius});
  Gui::DrawShape(r, (focused ? FocusedFieldRim : FieldRim) * Gui::Tint(), {FieldRadius, 1.2f});
}

void RecordText(const Rect& r, std::string_view text, Color color, std::string_view control) {
  GuiContext& gui = CurrentGui();
  if (!gui.recordTexts) return;
  // Text that the clip hides completely is not recorded.
  const Edges shown = Edges::Of(Gui::ToScreen(r)).Within(gui.clip.area);
  if (!shown.Empty())
    gui.shownTexts.push_back({std::string(text), shown.ToRect(), color, std::string(control)});
}

namespace Gui {

void Label(const Rect& r, std::string_view text, const TextStyle& style, bool focused) {
  if (!IsRepaint()) return;
  if (style.background) DrawFieldBackground(r, focused);
  if (text.empty()) return;

  const TextBlock block(r, text, style);
  const Rect bounds = block.Bounds();
  // The bounds are widened by a line height on each side, so that lettering or a shadow reaching
  // past them is not dropped at the edge of the clip.
  if (!IsVisible(bounds.Inset(-block.LineHeight()))) return;
  if (style.clip) BeginClip(r);
  block.Draw();
  // Recorded before the label's own clip ends, so the area leaves out what that clip cuts off.
  RecordText(bounds, text, style.color);
  if (style.clip) EndClip();
}

Vec2 TextSize(std::string_view text, const TextStyle& style) {
  // Without wrapping the size does not depend on the rectangle, so an empty one will do.
  const TextStyle unwrapped = style.NoWrap();
  return TextBlock({}, text, unwrapped).Size() + PaddingOf(style);
}

float TextHeight(std::string_view text, const TextStyle& style, float width) {
  // The width includes the padding, which the block takes off before it wraps: 200 with 10 on
  // either side wraps at 180.
  return TextBlock({0, 0, width, 0}, text, style).Size().y + PaddingOf(style).y;
}

FontFamily SystemFont(std::string_view name) { return CurrentFonts().Family(name); }

}  // namespace Gui
}  // namespace saltmere

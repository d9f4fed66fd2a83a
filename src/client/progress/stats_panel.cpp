/*
 * Draws the rows of a ship's statistics and, beside the one under the pointer, a tip with its
 * breakdown. The rows come from the ShipStats table, whose entry addresses tell the panel whether
 * the pointer is still on the same row. Everything happens on repaint, and a small timer kept
 * between frames decides when the tip appears and when it goes.
 */
#include "client/progress/stats_panel.h"

#include <utility>

#include "client/progress/sheet.h"
#include "client/progress/ship_stats.h"

namespace saltmere {
namespace {

using namespace Sheet;

constexpr float ScreenMargin = 4;
// A panel that was away for longer counts as newly hovered.
constexpr int MaxMissedFrames = 3;

void DrawStatRow(const Rect& row, std::string_view label, std::string_view value) {
  UiDraw::Panel(row, Gui::Hovered(row) ? White.WithAlpha(0.1f) : Black.WithAlpha(0.4f), 1,
                White.WithAlpha(0.1f));
  Rect text = row.Inset(8, 0);
  UiDraw::Label(text, label, 12, Caption, Anchor::MiddleLeft, Regular);
  // Takes the label's width and a gap off, so that the value gets just the rest of the row.
  CutLeft(text, UiDraw::TextWidth(label, 12, Regular));
  FittedLabel(text, value, 14, Heading, Anchor::MiddleRight);
}

Rect PlaceTip(const Rect& row, float width, float height) {
  // Left of the row if there is room, otherwise right. A row from 200 to 480 with a tip 300 wide
  // would start at -110, so it goes to 490, or further left if the screen ends.
  float x = row.x - width - 10;
  if (x < ScreenMargin) x = std::min(row.Right() + 10, UiScale::W() - width - ScreenMargin);
  return {x, Clamp(row.y, ScreenMargin, UiScale::H() - height - ScreenMargin), width, height};
}

void DrawTipLine(const Rect& r, float valueWidth, const TipLine& line) {
  if (line.val.empty())
    return UiDraw::Label(r, line.text, 11, White.WithAlpha(0.55f), Anchor::MiddleLeft, Regular);
  FittedLabel({r.x, r.y, valueWidth, r.height}, line.val, 13, line.col, Anchor::MiddleRight);
  // The total's colour doubles as its mark: a line in that colour has its text coloured too.
  const Color color = line.col == TipLine::Total ? TipLine::Total : Color{0.92f, 0.92f, 0.95f, 1};
  UiDraw::Label(r.Moved(valueWidth + 8, 0), line.text, 13, color, Anchor::MiddleLeft, Regular);
}

void DrawStatTip(const Rect& row, std::string_view title, std::span<const TipLine> lines) {
  // Set before anything is measured, since the sizes below depend on the font in use.
  const UiFonts::Scope font(UiFonts::Use("tooltip"));
  const float valueWidth = 86 * UiFonts::Mul();
  const float titleHeight = 26 * UiFonts::Mul();
  const float lineHeight = 19 * UiFonts::Mul();
  float widest = 0;
  for (const TipLine& line : lines) widest = std::max(widest, UiDraw::TextWidth(line.text, 13, Regular));

  // 28 is the two margins of 10 and the 8 between value and text. At scale 1, five lines are 26 +
  // 20 + 5 × 19 = 141 high.
  const Rect box =
      PlaceTip(row, Clamp(valueWidth + 28 + widest, 220, 560), titleHeight + 20 + lineHeight * Count(lines));
  UiDraw::Rect(box.Moved(4, 4), Black.WithAlpha(0.45f));
  UiDraw::Panel(box, {0.03f, 0.03f, 0.04f, 0.97f}, 1, White.WithAlpha(0.35f));
  UiDraw::Label(Line(box, 6, titleHeight, 10), title, 15, White, Anchor::MiddleLeft);
  for (int i = 0; i < Count(lines); ++i) {
    DrawTipLine(Line(box, 10 + titleHeight + lineHeight * i, lineHeight, 10), valueWidth, lines[i]);
  }
}

}  // namespace

void StatsPanel::DrawStatsPanel(const Rect& panel, std::string_view title, const ShipCombat& ship) {
  if (!Gui::IsRepaint()) return;
  DrawColumn(panel, title);
  // A panel 450 high gives 16 entries 25 each. Below 22 the rows shrink no further, and the loop
  // stops near the bottom edge.
  const float pitch = Clamp((panel.height - 50) / Count(ShipStats()), 22, 34);
  Rect row = Line(panel, 40, pitch - 4, 10);
  const ShipStat* hovered = nullptr;
  Rect hoveredRow;
  for (const ShipStat& stat : ShipStats()) {
    DrawStatRow(row, stat.label, stat.value(ship));
    if (stat.breakdown && WantsTip(row)) {
      hovered = &stat;
      hoveredRow = row;
    }
    row.y += pitch;
    if (row.y > panel.Bottom() - 10) break;
  }

  // Built after the loop and for the hovered row alone; the tip then covers the rows instead of
  // being covered.
  const std::vector<TipLine> lines = hovered ? hovered->breakdown(ship) : std::vector<TipLine>();
  // Called without a hovered row as well, because that is how the timer learns that the pointer
  // has left. An empty breakdown counts as no row.
  if (StatTipActive(lines.empty() ? nullptr : hovered)) DrawStatTip(hoveredRow, hovered->label, lines);
}

bool StatsPanel::StatTipActive(const ShipStat* hovered) {
  const int64_t frame = Gui::Clock().FrameCount();
  // The exchange stores this frame and yields the last one drawn: 1 apart in steady drawing, more
  // after the panel was closed.
  const bool wasAway = frame - std::exchange(statTipFrame, frame) > MaxMissedFrames;
  // The exchange stands first so that the key is stored even when the panel was away.
  if (std::exchange(statTipKey, hovered) != hovered || wasAway) statTipStart = Gui::Time();
  const double rested = Gui::Time() - statTipStart;
  // Shown from 0.5 to 5.5 after the start, then hidden until the pointer changes rows.
  return hovered && rested >= StatTipDelay && rested <= StatTipDelay + StatTipLife;
}

}  // namespace saltmere

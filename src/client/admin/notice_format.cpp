/*
 * Draws the controls for one notice line and writes a click straight into that line, with no state
 * of its own. DrawNoticeFormat stacks the rows from the top down. Since the colours may wrap on a
 * narrow panel, DrawColors reports where its last row lies, and the other rows are placed from
 * there.
 */
#include "client/admin/notice_format.h"

#include "client/admin/admin_widgets.h"
#include "client/admin/color_rows.h"
#include "client/social/notice_lines.h"
#include "game/social/notice_board.h"

namespace saltmere {
namespace {

constexpr float LabelWidth = 74;
constexpr float RowHeight = 26;
constexpr float RowPitch = 32;
constexpr float SwatchSize = 22;

// The first stands for the default colour.
constexpr Color NoticePalette[] = {
    NoticeDefaultColor,      {1, 1, 1, 1},       {1, 0.85f, 0.3f, 1},      {1, 0.55f, 0.15f, 1},
    {1, 0.3f, 0.25f, 1},     {1, 0.5f, 0.8f, 1}, {0.8f, 0.5f, 1, 1},       {0.4f, 0.65f, 1, 1},
    {0.3f, 0.95f, 0.95f, 1}, {0.4f, 1, 0.4f, 1}, {0.75f, 0.75f, 0.75f, 1}, {1, 0.95f, 0.2f, 1},
};

// Gives the rest of the row.
Rect Labelled(const Rect& row, const char* label) {
  AdminLabel({row.x, row.y, LabelWidth, row.height}, label, 12);
  return {row.x + LabelWidth, row.y, row.width - LabelWidth, row.height};
}

// Gives the y of the last row of swatches.
float DrawColors(const Rect& r, NoticeLine& line) {
  // In a width of 300 the swatches stand 27 apart: the eleventh ends at 292 and fits, while the
  // twelfth would end at 319 and starts a second row, 26 lower.
  Rect swatch{r.x, r.y, SwatchSize, SwatchSize};
  for (int i = 0; i < Count(NoticePalette); ++i, swatch.x += SwatchSize + 5) {
    if (swatch.Right() > r.Right()) swatch = {r.x, swatch.y + RowHeight, SwatchSize, SwatchSize};
    // The default is stored as 0 and not as its packed colour, so a line left at 0 stays tied to
    // the default.
    const int packed = i == 0 ? 0 : PackColor(NoticePalette[i]);
    if (ColorSwatch(swatch, NoticePalette[i], line.color == packed)) line.color = packed;
  }
  return swatch.y;
}

void DrawSize(const Rect& r, NoticeLine& line) {
  const Rect less{r.x, r.y, RowHeight, RowHeight};
  const Rect value{less.Right(), r.y, 44, RowHeight};
  // The buttons go off at the limits, so a step cannot take the size past MinSize or MaxSize.
  if (AdminButton(less, "-", BrownLook, line.size > NoticeLine::MinSize)) --line.size;
  UiDraw::Label(value, std::to_string(line.size), 14, White, Anchor::MiddleCenter);
  if (AdminButton(less.Moved(value.Right() - r.x, 0), "+", BrownLook, line.size < NoticeLine::MaxSize))
    ++line.size;
}

void DrawStyles(const Rect& r, NoticeLine& line) {
  // The 9 is three gaps of 3 between four buttons. A width of 300 gives 72 for each, after
  // rounding down, and the last ends at 297.
  const float width = std::floor((r.width - 9) / 4);
  for (int i = 0; i < Count(NoticeBoard::StyleNames); ++i) {
    const Rect button{r.x + i * (width + 3), r.y, width, RowHeight};
    // The index in StyleNames is what the line stores, so changing the order of the names would
    // change the look of existing lines.
    if (AdminButton(button, NoticeBoard::StyleNames[i], ChoiceLook(line.style == i))) line.style = i;
  }
}

void DrawFont(const Rect& r, NoticeLine& line) {
  const int fonts = Count(NoticeBoard::FontNames);
  const Rect back{r.x, r.y, RowHeight, RowHeight};
  // Adding the count first keeps the remainder from going negative. With five fonts, stepping back
  // from 0 gives (0 + 4) % 5 = 4, where -1 % 5 would be -1 in C++ and no valid index.
  if (AdminButton(back, "◀", BrownLook)) line.font = (line.font + fonts - 1) % fonts;
  if (AdminButton(back.Moved(r.width - RowHeight, 0), "▶", BrownLook)) line.font = (line.font + 1) % fonts;
  Gui::Label(FieldBox(r.Inset(RowHeight + 4, 0)), NoticeBoard::FontNames[line.font],
             TextStyle{}.Size(14).Font(NoticeFont(line.font)).Align(Anchor::MiddleCenter));
}

void DrawAlignment(const Rect& r, NoticeLine& line) {
  const Rect left{r.x, r.y, 70, RowHeight};
  // Only 0 and 1 are set here, for left and centred.
  if (AdminButton(left, "Sola", ChoiceLook(line.align == 0))) line.align = 0;
  if (AdminButton(left.Moved(73, 0), "Ortala", ChoiceLook(line.align == 1))) line.align = 1;
  const Rect copy{r.x + 150, r.y, r.width - 150, RowHeight};
  if (AdminButton(copy, line.copy ? "✔ Kopyala simgesi" : "Kopyala simgesi",
                  line.copy ? SwitchedOnLook : ChoiceLook(false)))
    line.copy = !line.copy;
}

}  // namespace

float DrawNoticeFormat(const Rect& area, NoticeLine& line) {
  // With the area at y 100, one row of colours puts the size row at 130 and the result at 260. A
  // second row of colours moves both down by 26.
  const float y = DrawColors(Labelled({area.x, area.y, area.width, SwatchSize}, "Renk"), line) + 30;
  const Rect row{area.x, y, area.width, RowHeight};
  DrawSize(Labelled(row, "Boyut"), line);
  DrawStyles(Labelled(row.Moved(0, RowPitch), "Stil"), line);
  DrawFont(Labelled(row.Moved(0, 2 * RowPitch), "Yazı tipi"), line);
  DrawAlignment(Labelled(row.Moved(0, 3 * RowPitch), "Hizalama"), line);
  return y + 4 * RowPitch + 2;
}

}  // namespace saltmere

/*
 * Measures and draws the lines of a notice board. NoticeLineHeight and DrawNoticeLines use the
 * same style and text column, so the height that a caller reserves agrees with what is drawn at
 * the same width. Drawing goes down row by row inside the caller's scroll view and handles the
 * copy buttons on the way. The hovered button is returned in coordinates that still hold after
 * that view has ended, for the tooltip drawn then.
 */
#include "client/social/notice_lines.h"

#include "client/ui/ui.h"
#include "client/ui/windows.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr float CopyButtonSize = 22;
constexpr float CopyColumn = 26;
constexpr float LineGap = 4;
constexpr float SpacerShare = 0.8f;
constexpr int ToastLength = 40;

float TextColumn(const NoticeLine& line, float width) { return line.copy ? width - CopyColumn : width; }

Rect CopyButtonOf(const NoticeLine& line, const Rect& row) {
  // Centres the button on the first line of text, even if the row wraps to several. Size 14 gives
  // 24 and so an offset of 1; the max keeps the button from starting above a low row.
  const float firstLine = std::min(row.height, static_cast<float>(line.size) + 10);
  return {row.Right() - CopyButtonSize, row.y + std::max(0.0f, (firstLine - CopyButtonSize) / 2),
          CopyButtonSize, CopyButtonSize};
}

void Copy(const std::string& text, Windows& windows) {
  // The clipboard gets the full text; the toast alone is cut, to 40 characters and three dots.
  CopyText(text, nullptr);
  windows.ShowToast("Kopyalandı: " +
                    (TextLength(text) > ToastLength ? CutText(text, ToastLength) + "..." : text));
}

}  // namespace

FontFamily NoticeFont(int index) {
  // Index 0, a negative one and one past the end of the list all give the game's font.
  return index > 0 && HasIndex(NoticeBoard::FontNames, index) ? Gui::SystemFont(NoticeBoard::FontNames[index])
                                                              : FontFamily::Game;
}

// The two lowest bits of `style` are independent flags, so 3 sets both. An `align` other than 1
// means left.
TextStyle NoticeStyle(const NoticeLine& line) {
  return LabelStyle.Padded(0)
      .Size(UiFonts::Sz(line.size))
      .Font(NoticeFont(line.font))
      .Styled(MakeFontStyle(line.style & 1, line.style & 2))
      .Align(line.align == 1 ? Anchor::UpperCenter : Anchor::UpperLeft)
      .Colored(UnpackColor(line.color, NoticeDefaultColor));
}

float NoticeLineHeight(const NoticeLine& line, float width) {
  // An empty line is a spacer without LineGap: size 10 gives a height of 8.
  if (line.text.empty()) return static_cast<float>(line.size) * SpacerShare;
  return Gui::TextHeight(line.text, NoticeStyle(line), TextColumn(line, width)) + LineGap;
}

float NoticeContentHeight(const NoticeBoard& board, float width) {
  float height = 0;
  for (const NoticeLine& line : board.lines) height += NoticeLineHeight(line, width);
  return height;
}

Rect DrawNoticeLines(const NoticeBoard& board, float width, Windows& windows) {
  Rect hovered;
  Rect row;
  for (const NoticeLine& line : board.lines) {
    // Starts where the previous row ended, and at 0 for the first. It is set before the skips
    // below, so spacers and hidden rows still push the later ones down.
    row = {0, row.Bottom(), width, NoticeLineHeight(line, width)};
    if (line.text.empty() || !Gui::IsVisible(row)) continue;
    Gui::Label({0, row.y, TextColumn(line, width), row.height}, line.text, NoticeStyle(line));
    if (!line.copy) continue;

    const Rect button = CopyButtonOf(line, row);
    DrawCopyIcon(button, Gui::Hovered(button));
    // The button is in the scroll view's coordinates here. Going to the screen and dividing by the
    // scale gives a rectangle that can be used outside the view.
    if (Gui::Hovered(button)) hovered = Gui::ToScreen(button).Scaled(1 / Gui::Scale());
    if (Gui::Button(button)) Copy(line.text, windows);
  }
  return hovered;
}

void DrawCopyTip(const Rect& button) {
  if (!button.Empty() && UiDraw::TipsAllowed()) DrawTipBox(button, "Kopyala");
}

void DrawCopyIcon(const Rect& r, bool hover) {
  const Color outline = hover ? Color{1, 0.9f, 0.5f} : White.WithAlpha(0.65f);
  const Rect back{r.x + 4, r.y + 3, r.width - 10, r.height - 10};
  if (hover) UiDraw::Rect(r, White.WithAlpha(0.12f));
  UiDraw::Border(back, 1.5f, outline);
  // The front sheet is filled, so it covers the part of the back sheet's outline that it overlaps.
  UiDraw::Panel(back.Moved(3, 3), {0.08f, 0.06f, 0.05f}, 1.5f, outline);
}

}  // namespace saltmere

/*
 * Draws the panels, fields, buttons, text and scrolling lists in one common look. The functions
 * keep no state of their own: the caller passes the current value or scroll offset in at each draw
 * and keeps what comes back. Text and BoldText share a helper that shrinks a line to its box,
 * while Paragraph and Notice wrap theirs. For a table, TableFrame draws the headings and returns
 * the room for the rows, List calls back for the rows in view, and Cell places headings and row
 * contents by the same column shares.
 */
#include "client/social/fleet_widgets.h"

#include "game/social/fleet_records.h"

namespace saltmere {

using namespace FleetLook;

namespace {

constexpr TextStyle LineField = FieldStyle.NoBackground().Align(Anchor::MiddleLeft).Padded(6, 6, 2, 2);
constexpr TextStyle AreaField = FieldStyle.NoBackground().Wrap().Padded(6);
// Indexed by the clamped rank, so it needs an entry for each rank from RankMember to RankLeader,
// in that order.
constexpr Color FleetRankColors[] = {{0.8f, 0.8f, 0.8f, 1}, {0.5f, 0.8f, 1, 1}, {1, 0.8f, 0.3f, 1}};
constexpr float CellMargin = 8;
constexpr int SmallestText = 9;

// Tries one size after another until the text fits: 12, 11, 10, then 9. At 9 it is drawn even if
// it is still too wide. A size of 9 or less is used as given.
void Line(const Rect& r, std::string_view text, int size, Color color, bool bold) {
  // Measuring can take several passes, and events other than a repaint draw nothing, so they skip
  // it.
  if (!Gui::IsRepaint()) return;
  while (size > SmallestText && UiDraw::TextWidth(text, size, bold) > r.width) --size;
  UiDraw::Label(r, text, size, color, Anchor::MiddleLeft, bold);
}

// Ranks outside the known range count as the nearest known one, which keeps the lookups in
// RankTitle and RankColor within their arrays.
int KnownRank(int rank) { return Clamp(rank, Fleets::RankMember, Fleets::RankLeader); }

}  // namespace

// The name identifies the field for the focus as well, so two fields drawn together need different
// names; the one with the focus gets the brighter border.
std::string FleetText(const Rect& r, std::string_view name, std::string_view value, int maxLength,
                      bool multiLine) {
  UiDraw::Panel(r, FieldBox.WithAlpha(0.95f), 1, Amber.WithAlpha(Gui::HasFocus(name) ? 0.85f : 0.35f));
  return multiLine ? Gui::TextArea(r, name, value, maxLength, AreaField)
                   : Gui::TextField(r, name, value, maxLength, LineField);
}

void FleetPanel(const Rect& r, std::string_view title) {
  UiDraw::Panel(r, {0.04f, 0.05f, 0.07f, 0.92f}, 1, ThinFrame);
  if (title.empty()) return;
  const Rect strip{r.x + 1, r.y + 1, r.width - 2, 24};
  UiDraw::Rect(strip, Strip);
  UiDraw::Label(strip, title, 12, TitleText, Anchor::MiddleCenter);
}

// Keeps no selection: it returns true for the click, and the caller stores the choice and passes
// it back as `on`.
bool FleetTabButton(const Rect& r, std::string_view text, bool on) {
  const bool hovered = Gui::Hovered(r);
  // The chosen look wins over the hovered one.
  const Color body = on        ? Color{0.5f, 0.12f, 0.08f, 1}
                     : hovered ? Color{0.26f, 0.07f, 0.05f, 1}
                               : Color{0.14f, 0.05f, 0.04f, 1};
  UiDraw::Button3D(r, body, hovered, true, on ? Gold : Gold.WithAlpha(0.45f));
  UiFonts::SetPending("tabs");
  UiDraw::Label(r, text, FitFont(text, r.width - 4, 12), on ? Chosen : Faint(0.85f), Anchor::MiddleCenter);
  return Gui::Button(r);
}

bool FleetCheck(const Rect& r, std::string_view text, bool on) {
  const Rect box{r.x, r.Center().y - 8, 16, 16};
  UiDraw::Panel(box, FieldBox, 1, Gold);
  if (on) UiDraw::Label(box, "✓", 12, {0.5f, 1, 0.5f, 1}, Anchor::MiddleCenter);
  Text({r.x + 22, r.y, r.width - 22, r.height}, text, 12);
  // A click flips the state. Without a click, false != on gives `on` itself; with one, true != on
  // gives its opposite. The whole row can be clicked, not just the box.
  return Gui::Button(r) != on;
}

namespace FleetLook {

bool Button(const Rect& r, std::string_view text, const ButtonColors& colors, bool enabled) {
  return BigButton(r, text, colors.base, colors.hover, enabled, Gui::Mouse());
}

void Text(const Rect& r, std::string_view text, int size, Color color) { Line(r, text, size, color, false); }

void BoldText(const Rect& r, std::string_view text, int size, Color color) {
  Line(r, text, size, color, true);
}

void Paragraph(const Rect& r, std::string_view text, int size, Color color) {
  UiDraw::LabelWrap(r, text, size, color, Anchor::UpperLeft, false);
}

void Notice(const Rect& r, std::string_view text, int size, float alpha) {
  UiDraw::LabelWrap(r.Inset(Gap, 0), text, size, Faint(alpha), Anchor::MiddleCenter, false);
}

void Fact(const Rect& row, float labelWidth, std::string_view label, std::string_view value, Color color) {
  Text({row.x, row.y, labelWidth, row.height}, label, 12, Faint(0.65f));
  BoldText({row.x + labelWidth, row.y, row.width - labelWidth, row.height}, value, 13, color);
}

const char* RankTitle(int rank) { return Fleets::RankNames[KnownRank(rank)]; }

Color RankColor(int rank) { return FleetRankColors[KnownRank(rank)]; }

// Half of the gap comes off the left share, and the right column takes the remainder. A width of
// 408 with share 0.5 gives 204 - 4 = 200 on the left, and 408 - 200 - 8 = 200 on the right,
// starting at 208.
std::array<Rect, 2> SplitColumns(const Rect& r, float share) {
  const float left = r.width * share - Gap / 2;
  return {Rect{r.x, r.y, left, r.height}, Rect{r.x + left + Gap, r.y, r.width - left - Gap, r.height}};
}

Rect TableFrame(const Rect& r, std::span<const Column> columns) {
  FleetPanel(r, "");
  const Rect inside = r.Inset(1);
  UiDraw::Rect({inside.x, inside.y, inside.width, HeadHeight}, Strip);
  // Narrowed like the rows in List, so that headings and cells line up when the returned rectangle
  // is used as the list's area.
  const Rect head{inside.x, inside.y, inside.width - ScrollBarRoom, HeadHeight};
  for (int i = 0; i < Count(columns); ++i) BoldText(Cell(head, columns, i), columns[i].title, 12, HeadText);
  return Below(inside, HeadHeight + 2);
}

// The margin is taken from the left of the cell only. In a row 400 wide with shares 0.25 and 0.5,
// column 1 starts at 100 + 8 = 108 and is 200 - 8 = 192 wide, ending at 300, where the next
// column's share begins.
Rect Cell(const Rect& row, std::span<const Column> columns, int column) {
  float x = row.x;
  for (const Column& before : columns.first(column)) x += row.width * before.share;
  return {x + CellMargin, row.y, row.width * columns[column].share - CellMargin, row.height};
}

void List(const Rect& area, const Rows& rows, Vec2& scroll, int count,
          const std::function<void(int, const Rect&)>& drawRow) {
  // At least as high as the area, so a short or empty list still fills its view.
  const Rect content{0, 0, area.width - ScrollBarRoom, std::max(count * rows.pitch, area.height)};
  if (!rows.touchKey.empty()) UiDraw::TouchScroll(rows.touchKey, area, scroll, content.height);
  const Gui::ScrollView view(area, scroll, content);
  for (int i = 0; i < count; ++i) {
    const Rect row{0, i * rows.pitch, content.width, rows.height};
    // Rows out of view are skipped, so drawRow must not count its calls or carry a position from
    // one row to the next; it has the index for that.
    if (Gui::IsVisible(row)) drawRow(i, row);
  }
}

void List(const Rect& area, std::string_view touchKey, Vec2& scroll, std::span<const float> heights,
          const std::function<void(int, const Rect&)>& drawRow) {
  float total = 0;
  for (const float height : heights) total += height;
  const Rect content{0, 0, area.width - ScrollBarRoom, std::max(total, area.height)};
  if (!touchKey.empty()) UiDraw::TouchScroll(touchKey, area, scroll, content.height);
  const Gui::ScrollView view(area, scroll, content);
  float top = 0;
  for (int i = 0; i < Count(heights); ++i) {
    const Rect row{0, top, content.width, heights[i]};
    if (Gui::IsVisible(row)) drawRow(i, row);
    // Advances for hidden rows too, or the rows after them would move up.
    top += heights[i];
  }
}

// The shade follows the row's index and not its place on screen, so the stripes scroll along with
// their rows.
void Band(const Rect& row, int index) {
  UiDraw::Rect(row, index % 2 == 0 ? Faint(0.04f) : Black.WithAlpha(0.15f));
}

}  // namespace FleetLook
}  // namespace saltmere

/*
 * Draws the shared parts of the economy pages and works out where the rows of a scrolling list go.
 * EcoList turns its layout into a content size for the scroll list, and Row then fills a row's
 * background and returns it as an EcoLine, in which the page places its cells by offset.
 */
#include "client/ecoedit/page_widgets.h"

namespace saltmere {
namespace {

constexpr float ScrollBarRoom = 18;
constexpr float RowGap = 2;

}  // namespace

void EcoLine::Label(float x, std::string_view text, int size, Color color) const {
  AdminLabel(Cell(x, r.width - x), text, size, color);
}

void EcoLine::Hint(float x, std::string_view text, int size, float alpha) const {
  Gui::Label(
      Cell(x, r.width - x), text,
      UiFonts::Styled(LabelStyle.Size(size).Align(Anchor::MiddleLeft).Colored(White.WithAlpha(alpha))));
}

void EcoHeaders(Vec2 corner, std::initializer_list<EcoColumn> columns, int size, Color color) {
  for (const EcoColumn& column : columns)
    AdminLabel({corner.x + column.x, corner.y, 190, 20}, column.title, size, color);
}

Color EcoStripe(int row) { return row % 2 ? Color{0.1f, 0.07f, 0.05f, 0.7f} : AdminRowColor.WithAlpha(0.7f); }

Color EcoChoiceStripe(int row) {
  return row % 2 ? Color{0.11f, 0.08f, 0.05f, 1} : Color{0.14f, 0.1f, 0.06f, 1};
}

void EcoDivider(Vec2 start, float width) { UiDraw::Rect({start.x, start.y, width, 1}, GoldDim); }

Rect EcoListBox(const Rect& r) {
  UiDraw::Panel(r, {0.08f, 0.06f, 0.04f, 0.9f}, 1, Gold.WithAlpha(0.45f));
  // The inset keeps the list's contents clear of the border.
  return r.Inset(3);
}

void EcoSearchRow(const Rect& r, std::string& search) {
  AdminLabel(r, "Ara");
  search = EcoSearchBox({r.x + 40, r.y, r.width - 40, r.height}, search);
}

void EcoPopupFrame(const Rect& r) {
  PopupGuard::Draw(r);
  // The shadow, 4 right and down, has to be drawn before the panel that covers most of it.
  UiDraw::Rect(r.Moved(4, 4), Black.WithAlpha(0.5f));
  UiDraw::Panel(r, {0.08f, 0.06f, 0.05f, 0.98f}, 2, Gold);
}

bool PressedOutside(const Rect& popup, const Rect& opener) {
  return Gui::Event().rawType == EventType::MouseDown && !Gui::Hovered(popup) && !Gui::Hovered(opener);
}

// The order of the members matters: the list's size is computed from layout and width, which must
// be set first. An area 700 wide with a minWidth of 912 gives rows of 912, which scroll sideways.
EcoList::EcoList(std::string_view key, const Rect& area, Vec2& scroll, const Layout& layout)
    : layout(layout),
      width(std::max(area.width - ScrollBarRoom, layout.minWidth)),
      list(key, area, scroll, {width, ContentHeight() + 4}) {}

// Rows beyond the end of pitches take the common pitch.
float EcoList::Pitch(int index) const {
  return index < Count(layout.pitches) ? layout.pitches[index] : layout.pitch;
}

// With pitches of 32 and 60, Top(2) is 92. ContentHeight relies on this by passing the row count,
// one past the last index.
float EcoList::Top(int index) const {
  if (layout.pitches.empty()) return index * layout.pitch;
  float top = 0;
  for (int i = 0; i < index; ++i) top += Pitch(i);
  return top;
}

float EcoList::ContentHeight() const { return Top(layout.rows); }

EcoLine EcoList::Row(int index, Color fill) const {
  // The gap is taken from the row's height, so a pitch of 32 gives a fill of 30.
  const Rect r{0, Top(index), width, Pitch(index) - RowGap};
  UiDraw::Rect(r, fill);
  return {r};
}

void EcoList::NoteIfEmpty(std::string_view text, int size, Color color) const {
  if (layout.rows == 0) UiDraw::LabelWrap({0, 8, width, 24}, text, size, color, Anchor::UpperCenter, false);
}

}  // namespace saltmere

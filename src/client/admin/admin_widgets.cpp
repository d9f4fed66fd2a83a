/*
 * Supplies the small drawing and input helpers that the admin pages are put together from: labels,
 * buttons, field boxes, drop-downs, searching and scrolling. Nearly all keep no state and work on
 * the current GUI event; what must last between events, such as an armed button or a scroll
 * position, lives in an object or reference that the caller holds.
 */
#include "client/admin/admin_widgets.h"

#include <utility>

#include "client/social/player_menu.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr int SmallBoxDigits = 4;
constexpr double SecondPressSeconds = 4;

// Lets the constructor at the end apply touch scrolling inside its initialiser list, so that the
// view is built with the position already updated.
Vec2& ScrolledByTouch(std::string_view key, const Rect& area, Vec2& scroll, float contentHeight) {
  UiDraw::TouchScroll(key, area, scroll, contentHeight);
  return scroll;
}

}  // namespace

void ModMenuButton(const Rect& r, PlayerMenu& menu, const std::string& name, int id) {
  if (!AdminButton(r, "Yönet ▾", {{0.45f, 0.12f, 0.08f, 1}, RedBtnHi})) return;
  // Converted to screen pixels and then to the General scale, because the menu's position is not
  // in the units of the page.
  const Rect button = Gui::ToScreen(r).Scaled(1 / UiScale::SOf(UiGroup::General));
  menu.OpenModMenu(name, id, {button.x, button.Bottom() + 2});
}

// A press at 10 seconds arms it until 14 and gives false. A second at 13 gives true and disarms
// it; one at 15 would only arm it again. Each button needs its own object that survives between
// events.
bool TwoPressButton::Draw(const Rect& r, std::string_view text, const ButtonLook& look, bool enabled) {
  const bool armed = Gui::Time() < armedUntil;
  if (!AdminButton(r, armed ? "Emin misin? Tekrar bas" : text, look, enabled)) return false;
  armedUntil = armed ? 0 : Gui::Time() + SecondPressSeconds;
  return armed;
}

void AdminLabel(const Rect& r, std::string_view text, int size, Color color) {
  UiDraw::Label(r, text, size, color, Anchor::MiddleLeft);
}

void AdminText(const Rect& r, std::string_view text, int size, Color color) {
  UiDraw::Label(r, text, size, color, Anchor::MiddleLeft, false);
}

void AdminHint(const Rect& r, std::string_view text, int size, float alpha) {
  AdminText(r, text, size, White.WithAlpha(alpha));
}

float AdminNote(Vec2 corner, float width, std::string_view text, int size, float alpha) {
  return corner.y + UiDraw::LabelWrap({corner.x, corner.y, width, 20}, text, size, White.WithAlpha(alpha),
                                      Anchor::UpperLeft, false);
}

// With a line of 200 and a gap of 10, places of 90 land at 0 and 100, and the third starts a new
// line because 200 + 90 exceeds 200. The test on used puts a place wider than the whole line at
// its start instead of leaving an empty line.
Rect FlowRow::Next(float width) {
  if (used > 0 && used + width > line.width) {
    used = 0;
    line.y += linePitch;
  }
  return {line.x + std::exchange(used, used + width + gap), line.y, width, line.height};
}

void BeginDropDown(const Rect& box) {
  PopupGuard::Draw(box);
  UiDraw::Rect(box.Moved(4, 4), Black.WithAlpha(0.5f));
  UiDraw::Panel(box, {0.08f, 0.06f, 0.05f, 0.98f}, 2, Gold);
}

// Gives false only for a press outside both rectangles. The button is exempt so that its own click
// can close the list; otherwise the press would close it and the click might open it again.
// Presses and wheel turns inside are used up here, so call this after the list's content has had
// them.
bool DropDownStays(const Rect& box, const Rect& button) {
  GuiEvent& event = Gui::Event();
  if (!Gui::Hovered(box)) return event.rawType != EventType::MouseDown || Gui::Hovered(button);
  if (event.type == EventType::MouseDown || event.type == EventType::ScrollWheel) event.Use();
  return true;
}

float AdminColumn(const Rect& r, std::string_view title) {
  UiDraw::Panel(r, {0.14f, 0.1f, 0.07f, 1}, 1, Gold.WithAlpha(0.5f));
  UiDraw::Label({r.x, r.y + 6, r.width, 20}, title, FitFont(title, r.width - 8, 14), AdminHeadingColor,
                Anchor::MiddleCenter);
  return r.y + 34;
}

Rect FieldBox(const Rect& r) {
  UiDraw::Panel(r, {0.02f, 0.02f, 0.03f, 1}, 1, White.WithAlpha(0.35f));
  return r.Inset(2);
}

std::string BoxedText(const Rect& r, std::string_view name, std::string_view text, int maxLength) {
  return Gui::TextField(FieldBox(r), name, text, maxLength, FieldStyle.Align(Anchor::MiddleLeft));
}

int AdminSmallBox(const Rect& r, std::string_view id, int value, int min, int max) {
  return UiDraw::IntField(FieldBox(r), id, value, min, max, SmallBoxDigits, AdminNumStyle);
}

std::string EcoSearchBox(const Rect& r, std::string_view text) {
  return BoxedText(r, "", text, MaxSearchLength);
}

std::string SearchFold(std::string_view text) { return ToLowerTurkish(text); }

// Both sides are folded, so a search for "inci" finds "İnci". Only the search is trimmed.
bool AdminMatches(std::string_view label, std::string_view search) {
  return search.empty() || Contains(SearchFold(label), SearchFold(Trim(search)));
}

// Goes through screen pixels, which removes the scroll offset, and divides by the current scale:
// pixel 300 at a scale of 1.5 becomes 200.
Rect InWindowUnits(const Rect& r) {
  const Rect pixels = Gui::ToScreen(r);
  const float scale = Gui::Scale();
  return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
}

ScrollList::ScrollList(std::string_view key, const Rect& area, Vec2& scroll, Vec2 contentSize)
    : view(area, ScrolledByTouch(key, area, scroll, contentSize.y), {0, 0, contentSize.x, contentSize.y}) {}

}  // namespace saltmere

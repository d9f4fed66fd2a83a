/*
 * Runs one drop-down list in two steps within the same event. The page's ListPickButton toggles
 * the list and, while it is open, hands over its place, items and callback; DrawListPicker then
 * takes the callback, draws the popup and runs the callback when a row is clicked. lpId names the
 * open list, and is empty when none is open.
 */
#include "client/admin/list_picker.h"

#include <utility>

#include "client/admin/admin_widgets.h"

namespace saltmere {
namespace {

constexpr float RowPitch = 26;
constexpr float MaxListHeight = 320;
constexpr float MinWidth = 280;
constexpr float ScreenMargin = 8;

// Below the anchor if there is room, and else above it.
Rect PlacePopup(const Rect& anchor, int rows) {
  // The 46 is for the search box and the margins. Five rows give 130 + 46 = 176, twenty are held
  // to 320 + 46 = 366, and none still gets one row, 26 + 46 = 72, for the line that says so.
  Rect r{anchor.x, anchor.Bottom() + 2, std::max(anchor.width, MinWidth),
         Clamp(rows * RowPitch, RowPitch, MaxListHeight) + 46};
  if (r.Bottom() > UiScale::H() - ScreenMargin) r.y = std::max(ScreenMargin, anchor.y - r.height - 2);
  r.x = std::min(r.x, UiScale::W() - ScreenMargin - r.width);
  return r;
}

}  // namespace

void ListPicker::ListPickButton(std::string_view id, std::string_view label, const Rect& r,
                                const std::function<Items()>& items, Pick onPick) {
  if (AdminButton(r, fmt::format("{}  ▾", label), BrownLook)) {
    lpId = lpId == id ? "" : id;
    lpSearch.clear();
    lpScroll = {};
    Gui::ClearFocus();
  }
  // Ids must differ between the buttons of a page, or two of them would both fill in the one open
  // list.
  if (lpId != id) return;
  lpAnchor = InWindowUnits(r);
  lpItems = items();
  lpPick = std::move(onPick);
}

void ListPicker::DrawListPicker() {
  // Taking the callback out leaves lpPick empty for the next event. If no button fills it again by
  // then, its page is gone and the list closes.
  const Pick pick = std::exchange(lpPick, {});
  if (!pick) return lpId.clear();

  // Dropping items here loses nothing, since the button supplies the full list again in the next
  // event. The filter uses the search text from before this event's typing.
  std::erase_if(lpItems, [&](const Item& item) { return !AdminMatches(item.label, lpSearch); });
  const Rect r = PlacePopup(lpAnchor, Count(lpItems));
  PopupGuard::Draw(r);
  GuiEvent& event = Gui::Event();
  // A press on the anchor is left to the button, which toggles the list itself.
  if (event.rawType == EventType::MouseDown && !Gui::Hovered(r) && !Gui::Hovered(lpAnchor))
    return lpId.clear();
  if (event.IsKey(Key::Escape)) {
    event.Use();
    return lpId.clear();
  }

  UiDraw::Rect(r.Moved(3, 4), Black.WithAlpha(0.45f));
  UiDraw::Panel(r, {0.09f, 0.065f, 0.04f, 0.98f}, 1, {0.95f, 0.75f, 0.35f, 0.8f});
  lpSearch = EcoSearchBox({r.x + 6, r.y + 6, r.width - 12, 28}, lpSearch);
  const std::optional<std::string> key = DrawRows({r.x + 4, r.y + 40, r.width - 8, r.height - 44}, lpItems);
  if (!key) return;
  // The list is closed before the callback runs. Both the callback and the key are local copies by
  // now, so the callback may change the picker's state.
  lpId.clear();
  Gui::ClearFocus();
  pick(*key);
}

std::optional<std::string> ListPicker::DrawRows(const Rect& area, const Items& shown) {
  const ScrollList list("adm_listpick", area, lpScroll, {area.width - 16, Count(shown) * RowPitch});
  std::optional<std::string> picked;
  for (int i = 0; i < Count(shown); ++i) {
    const Rect row{0, i * RowPitch, area.width - 18, RowPitch - 2};
    // Rows scrolled out of view cost no drawing, yet the content height still counts them, so the
    // scroll bar stays true.
    if (!Gui::IsVisible(row)) continue;
    const Color stripe = i % 2 ? Color{0.11f, 0.08f, 0.05f, 1} : Color{0.14f, 0.1f, 0.06f, 1};
    UiDraw::Rect(row, Gui::Hovered(row) ? Color{0.38f, 0.27f, 0.1f, 1} : stripe);
    UiDraw::Label({8, row.y, row.width - 12, row.height}, shown[i].label, 13, White, Anchor::MiddleLeft);
    if (Gui::Button(row)) picked = shown[i].key;
  }
  if (shown.empty()) {
    UiDraw::Label({8, 0, area.width - 30, RowPitch - 2}, "Sonuç yok", 12, White.WithAlpha(0.5f),
                  Anchor::MiddleLeft);
  }
  return picked;
}

}  // namespace saltmere

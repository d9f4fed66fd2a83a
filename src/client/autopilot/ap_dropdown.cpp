/*
 * Runs one shared drop-down list over several passes of the GUI. A pass starts with Begin, then
 * the buttons are drawn, and the open one among them sets the list's place and rows; the list
 * itself is painted last, so that it lies over the controls. A picked row is kept with its list's
 * key until the owner asks for it in a later pass.
 */
#include "client/autopilot/ap_dropdown.h"

#include <utility>

#include "client/autopilot/ap_controls.h"
#include "client/ui/ui.h"

namespace saltmere {
namespace {

constexpr float RowHeight = 28;
constexpr float PopupMargin = 3;

void DrawRow(const Rect& row, const ApDropdown::Item& item) {
  if (Gui::Hovered(row)) UiDraw::Rect(row, {0.78f, 0.56f, 0.24f, 0.35f});
  Ap::InkLabel(row.Inset(8, 0), item.text, 14);
  if (!item.added) return;
  const Rect tag{row.Right() - 82, row.y + 3, 78, 22};
  if (*item.added) return Ap::InkLabel(tag, "Eklendi", 13, Ap::InkSoft, Anchor::MiddleCenter);
  UiDraw::Button3D(tag, GreenBtn);
  UiDraw::Label(tag, "Ekle", 13, White, Anchor::MiddleCenter);
}

}  // namespace

bool ApDropdown::Begin() {
  // A press that something has already used doesn't count, so it won't close the list.
  pressed = Gui::Event().rawType == EventType::MouseDown && Gui::Event().type != EventType::Used;
  // The place is cleared in each pass and has to be set again by the open list's button. If that
  // button is no longer drawn, the place stays empty and DrawApPopup closes the list.
  const Rect apPopupPrev = std::exchange(apPopupRect, {});
  return !apDrop.empty() && Gui::Hovered(apPopupPrev);
}

bool ApDropdown::DrawButton(const Rect& r, const std::string& key, std::string_view text) {
  const bool open = apDrop == key;
  UiDraw::Panel(r, open || Gui::Hovered(r) ? Color{0.93f, 0.78f, 0.48f, 1} : Color{0.85f, 0.7f, 0.42f, 1}, 1,
                Ap::Outline);
  Ap::InkLabel(r.Inset(8, 0), text, FitFont(text, r.width - 30, 14));
  Ap::InkLabel(r.Inset(8, 0), open ? "▲" : "▼", 11, Ap::Ink, Anchor::MiddleRight);
  if (Gui::Button(r)) {
    apDrop = open ? "" : key;
    Gui::ClearFocus();
  }
  // Compared afresh, since the click above may have just opened or closed the list; a list opened
  // now gets its rows in this same pass.
  return apDrop == key;
}

void ApDropdown::Show(const Rect& button, std::vector<Item> items, float popupWidth) {
  apDropBtn = button;
  apPopupItems = std::move(items);
  // Five rows make a height of 5 * 28 + 2 * 3 = 146.
  apPopupRect = {button.x, button.Bottom() + 2, std::max(button.width, popupWidth),
                 Count(apPopupItems) * RowHeight + 2 * PopupMargin};
}

std::optional<int> ApDropdown::ApTakePick(std::string_view key) {
  // A pick is handed out once, and to the list whose key it carries; other lists leave it waiting.
  if (apPickKey != key) return std::nullopt;
  apPickKey.clear();
  return apPickIndex;
}

float ApDropdown::DrawApPopup() {
  const Rect& r = apPopupRect;
  // The button doesn't count as elsewhere, because it handles its own press by toggling the list.
  const bool pressedElsewhere = pressed && !Gui::Hovered(r) && !Gui::Hovered(apDropBtn);
  if (r.Empty() || apPopupItems.empty() || pressedElsewhere) Close();
  if (apDrop.empty()) return 0;

  UiDraw::Rect(r.Moved(4, 4), Black.WithAlpha(0.35f));
  UiDraw::Panel(r, {0.99f, 0.95f, 0.85f, 1}, 1, Ap::Outline);
  for (int i = 0; i < Count(apPopupItems); ++i) {
    const Rect row{r.x + PopupMargin, r.y + PopupMargin + i * RowHeight, r.width - 2 * PopupMargin,
                   RowHeight};
    DrawRow(row, apPopupItems[i]);
    if (!Gui::Button(row)) continue;
    // The key is copied before Close empties it. The remaining rows are still drawn after that, in
    // this last pass.
    apPickKey = apDrop;
    apPickIndex = i;
    if (!apPopupItems[i].added) Close();
  }
  return r.Bottom();
}

}  // namespace saltmere

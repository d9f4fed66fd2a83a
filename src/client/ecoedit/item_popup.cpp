/*
 * Draws a popup with a search box over a list of entries and tells the caller what was picked or
 * whether to close. It shows every entry it is given: the caller filters them with Matches
 * beforehand, and picked is an index into that filtered list.
 */
#include "client/ecoedit/item_popup.h"

#include "client/ecoedit/page_widgets.h"

namespace saltmere {

bool ItemPopup::Matches(std::string_view text) const { return AdminMatches(text, search); }

ItemPopup::Outcome ItemPopup::Draw(std::string_view key, const Rect& r, const Rect& opener,
                                   const std::vector<Entry>& entries) {
  EcoPopupFrame(r);
  EcoSearchRow({r.x + 8, r.y + 6, r.width - 56, 24}, search);
  if (AdminButton({r.Right() - 40, r.y + 6, 32, 24}, "X", RedLook)) return {.closed = true};
  const std::optional<int> picked = DrawEntries(key, EcoRest(r.Inset(6), r.y + 36, 0), entries);
  if (picked) Gui::ClearFocus();

  // Comes after the buttons and the list, which need these events first. Using up the remaining
  // presses and wheel turns keeps them from what lies beneath the popup.
  GuiEvent& event = Gui::Event();
  if (Gui::Hovered(r) && (event.type == EventType::MouseDown || event.type == EventType::ScrollWheel))
    event.Use();
  return {picked, PressedOutside(r, opener)};
}

std::optional<int> ItemPopup::DrawEntries(std::string_view key, const Rect& area,
                                          const std::vector<Entry>& entries) {
  const EcoList list(key, area, scroll, {Count(entries), RowPitch});
  list.NoteIfEmpty("Eklenecek eşya yok.", 12);
  std::optional<int> picked;
  for (int i = 0; i < Count(entries); ++i) {
    const EcoLine row = list.Row(i, EcoChoiceStripe(i));
    if (!Gui::IsVisible(row.r)) continue;
    if (Gui::Hovered(row.r)) UiDraw::Rect(row.r, {0.35f, 0.26f, 0.12f, 1});
    row.Label(6, entries[i].name, 12);
    UiDraw::Label(row.r.Inset(6, 0), entries[i].note, 11, {1, 0.8f, 0.45f, 0.8f}, Anchor::MiddleRight, false);
    if (Gui::Button(row.r)) picked = i;
  }
  return picked;
}

}  // namespace saltmere

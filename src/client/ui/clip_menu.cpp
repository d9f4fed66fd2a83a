/*
 * Moves text between the system clipboard and the game's fields. A right press in a field's box
 * fills the shared menu in Windows, and the chosen entry later hands the new text to the caller's
 * `set`.
 */
#include "client/ui/clip_menu.h"

#include "client/ui/ui_scale.h"
#include "client/ui/windows.h"
#include "platform/core/text.h"
#include "platform/gui/gui.h"
#include "platform/gui/text_editor.h"
#include "platform/input/input.h"

namespace saltmere {

void ClipMenu::OpenClip(Vec2 position, std::vector<ClipItem> items) {
  clipItems = std::move(items);
  clipPos = position;
  clipOpen = !clipItems.empty();
}

// A line break of "\r\n" becomes two spaces.
std::string Clipboard() { return Replace(Replace(Gui::GetInput().Clipboard(), "\r", " "), "\n", " "); }

void CopyText(std::string text, Windows* windows) {
  if (text.empty()) return;
  Gui::GetInput().SetClipboard(std::move(text));
  if (windows) windows->ShowToast("Kopyalandı");
}

void SyncFocusedEditor(std::string_view value, std::string_view control) {
  TextEditor* editor = Gui::FocusedEditor();
  // Without the focus test the text would land in whichever other field is being edited.
  if (!editor || !Gui::HasFocus(control)) return;
  editor->SetText(value);
  editor->MoveToEnd();
}

void InputContextMenu(Windows& windows, const Rect& box, Vec2 pointer, const std::string& current,
                      const std::function<void(std::string)>& set) {
  if (!Gui::Event().IsPress(RightButton) || !box.Contains(pointer)) return;
  // A point at 300 screen pixels is 200 in general units when their scale is 1.5.
  const Vec2 general = Gui::ToScreen({pointer.x, pointer.y}).Position() / UiScale::SOf(UiGroup::General);
  // The entries hold copies of `current` and `set`, so pasting appends to the text as it was at
  // the press. Windows is held by reference and must outlive the menu.
  windows.clip.OpenClip(general, {{"Yapıştır", [=] { set(current + Trim(Clipboard())); }},
                                  {"Tümünü kopyala", [current, &windows] { CopyText(current, &windows); }},
                                  {"Temizle", [=] { set(""); }}});
  Gui::Event().Use();
}

}  // namespace saltmere

// The clipboard, and the small menu that copies and pastes. The chat draws the menu.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rect.h"

namespace saltmere {

class Windows;

struct ClipItem {
  std::string label;
  std::function<void()> act;
};

// In general units.
struct ClipMenu {
  // Without an entry it stays shut.
  void OpenClip(Vec2 position, std::vector<ClipItem> items);

  std::vector<ClipItem> clipItems;
  bool clipOpen = false;
  Vec2 clipPos;
  Rect clipRect;
};

// As one line.
std::string Clipboard();
// Says so in a toast when `windows` is given. An empty text changes nothing.
void CopyText(std::string text, Windows* windows);
// Shows a text that the caller has changed, with the cursor at its end, if that control has the focus.
void SyncFocusedEditor(std::string_view value, std::string_view control);

// Opens paste, copy and clear on a right press in the box; call it before the field itself. The box and the
// pointer are in the caller's own coordinates, and `set` is called later, from the menu.
void InputContextMenu(Windows& windows, const Rect& box, Vec2 pointer, const std::string& current,
                      const std::function<void(std::string)>& set);

}  // namespace saltmere

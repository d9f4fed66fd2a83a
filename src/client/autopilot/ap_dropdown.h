// The one list that the autopilot window's drop-down buttons share, in the coordinates of its scrolled
// content.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/rect.h"

namespace saltmere {

class ApDropdown {
 public:
  struct Item {
    std::string text;
    // In a list to add from: whether it has been added.
    std::optional<bool> added = std::nullopt;
  };

  // First in each pass. Returns whether the pointer is on the open list, which the controls must then not
  // see.
  bool Begin();

  // `items` makes the rows, and is called only while this one is open. A list to add from stays open.
  template <class MakeItems>
  void ApDropButton(const Rect& r, const std::string& key, std::string_view text, MakeItems items,
                    float popupWidth = 0) {
    if (DrawButton(r, key, text)) Show(r, items(), popupWidth);
  }

  // The row that was picked from that list in the pass before.
  std::optional<int> ApTakePick(std::string_view key);

  // After all controls. Returns its bottom, or 0 when none is open.
  float DrawApPopup();
  void Close() { apDrop.clear(); }

 private:
  // Returns whether its list is open.
  bool DrawButton(const Rect& r, const std::string& key, std::string_view text);
  void Show(const Rect& button, std::vector<Item> items, float popupWidth);

  // The key of the open one, or empty.
  std::string apDrop;
  Rect apDropBtn;
  Rect apPopupRect;
  std::vector<Item> apPopupItems;
  // This event is a press, and not on the scroll bar, which a long list needs.
  bool pressed = false;
  std::string apPickKey;
  int apPickIndex = 0;
};

}  // namespace saltmere

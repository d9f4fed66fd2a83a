// A drop-down list with a search box. The panel has one, which any page's button may open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rect.h"

namespace saltmere {

class ListPicker {
 public:
  struct Item {
    std::string key;
    std::string label;
  };
  using Items = std::vector<Item>;
  using Pick = std::function<void(const std::string& key)>;

  // `items` is asked only while this button's list is open. `onPick` runs later in the same event, from
  // DrawListPicker. The list hangs from the button, also from one inside a scroll view.
  void ListPickButton(std::string_view id, std::string_view label, const Rect& r,
                      const std::function<Items()>& items, Pick onPick);

  // After the page. A list whose button the page no longer draws is closed.
  void DrawListPicker();

 private:
  std::optional<std::string> DrawRows(const Rect& area, const Items& shown);

  std::string lpId;
  Rect lpAnchor;
  std::string lpSearch;
  Vec2 lpScroll;
  Items lpItems;
  Pick lpPick;
};

}  // namespace saltmere

// The searchable list of items from which a reward or a new product is chosen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/rect.h"

namespace saltmere {

class ItemPopup {
 public:
  static constexpr float RowPitch = 26;

  struct Entry {
    std::string name;
    std::string note;
  };
  struct Outcome {
    std::optional<int> picked;
    bool closed = false;
  };

  void Reset() { *this = {}; }
  bool Matches(std::string_view text) const;
  Outcome Draw(std::string_view key, const Rect& r, const Rect& opener, const std::vector<Entry>& entries);

 private:
  std::optional<int> DrawEntries(std::string_view key, const Rect& area, const std::vector<Entry>& entries);

  std::string search;
  Vec2 scroll;
};

}  // namespace saltmere

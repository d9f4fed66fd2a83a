// Looks a row up in a short table.
#pragma once

#include <iterator>

namespace saltmere {

// The first row whose field has the value, or null: FirstWith(quests, &Quest::id, 7).
template <class Rows, class Field, class Value>
auto FirstWith(Rows&& rows, Field field, const Value& value) -> decltype(std::data(rows)) {
  for (auto& row : rows) {
    if (row.*field == value) return &row;
  }
  return nullptr;
}

}  // namespace saltmere

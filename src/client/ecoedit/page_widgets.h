// The rows, lists and small rules of editing that the economy pages share.
#pragma once

#include <initializer_list>
#include <vector>

#include "client/admin/admin_widgets.h"
#include "game/data/first_with.h"
#include "game/ecoedit/limits.h"

namespace saltmere {

namespace EcoLimit = EconomyLimits;

inline constexpr Color EcoHeaderColor{1, 0.85f, 0.45f, 1};
inline constexpr Color EcoWarningColor{1, 0.6f, 0.45f, 1};
inline constexpr Color EcoChangedRowColor{0.22f, 0.17f, 0.05f, 0.8f};
inline constexpr Color EcoChosenRowColor{0.45f, 0.3f, 0.1f, 1};
// For a button that leads to a reward table.
inline constexpr ButtonLook EcoRewardsLook{{0.45f, 0.32f, 0.1f, 1}, {0.62f, 0.45f, 0.15f, 1}};

// One line of a table or a form. Places are offsets from its left edge.
struct EcoLine {
  Rect r;

  Rect Cell(float x, float width) const { return {r.x + x, r.y, width, r.height}; }
  Rect Field(float x, float width, float height = 24) const {
    return {r.x + x, r.y + (r.height - height) / 2, width, height};
  }
  EcoLine Below(float dy) const { return {r.Moved(0, dy)}; }

  void Label(float x, std::string_view text, int size = 13, Color color = White) const;
  // Wraps at the line's right edge.
  void Hint(float x, std::string_view text, int size = 11, float alpha = 0.5f) const;
};

struct EcoColumn {
  const char* title;
  float x;
};
void EcoHeaders(Vec2 corner, std::initializer_list<EcoColumn> columns, int size = 12,
                Color color = EcoHeaderColor);

// The fills of a table's rows, and of the entries of a list to choose from.
Color EcoStripe(int row);
Color EcoChoiceStripe(int row);
void EcoDivider(Vec2 start, float width);
// Draws the box of a list to choose from, and gives the place of the list.
Rect EcoListBox(const Rect& r);
// "Ara" and its box, which begins 40 to the right.
void EcoSearchRow(const Rect& r, std::string& search);
void EcoPopupFrame(const Rect& r);
// A press on the button that opened a popup does not count: that button is about to toggle it.
bool PressedOutside(const Rect& popup, const Rect& opener);

// What is left of an area from `top` down to a margin above its end.
inline Rect EcoRest(const Rect& area, float top, float margin = 6) {
  return {area.x, top, area.width, area.Bottom() - margin - top};
}

// Rows that scroll; sideways too, where the area is narrower than their columns. They are of one height
// unless `pitches` gives each its own.
class EcoList {
 public:
  struct Layout {
    int rows = 0;
    float pitch = 32;
    float minWidth = 0;
    std::vector<float> pitches = {};
  };
  EcoList(std::string_view key, const Rect& area, Vec2& scroll, const Layout& layout);

  EcoLine Row(int index, Color fill) const;
  EcoLine Row(int index) const { return Row(index, EcoStripe(index)); }
  void NoteIfEmpty(std::string_view text, int size = 13, Color color = White.WithAlpha(0.5f)) const;

 private:
  float Top(int index) const;
  float Pitch(int index) const;
  float ContentHeight() const;

  Layout layout;
  float width;
  ScrollList list;
};

constexpr int CycleIndex(int index, int step, int count) { return ((index + step) % count + count) % count; }

// A value that is not among the choices counts as the first.
int CycleThrough(const auto& choices, int value, int step) {
  int index = Count(choices) - 1;
  while (index > 0 && choices[index] != value) --index;
  return choices[CycleIndex(index, step, Count(choices))];
}

template <class Record, class Key, class Value>
void EraseWith(std::vector<Record>& list, Key Record::*key, const Value& value) {
  std::erase_if(list, [&](const Record& record) { return record.*key == value; });
}

// A copy of the list's override with the key of `blank`, or else `blank`.
template <class Record, class Key>
Record OverrideOr(const std::vector<Record>& list, Key Record::*key, const Record& blank) {
  const Record* stored = FirstWith(list, key, blank.*key);
  return stored ? *stored : blank;
}

// The document keeps an override only while it changes something.
template <class Record, class Key>
void StoreOverride(std::vector<Record>& list, Key Record::*key, const Record& record, bool changesSomething) {
  if (!changesSomething) return EraseWith(list, key, record.*key);
  Record* stored = FirstWith(list, key, record.*key);
  (stored ? *stored : list.emplace_back()) = record;
}

}  // namespace saltmere

// The text being edited, with its cursor and selection. Positions count characters.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace saltmere {

class TextEditor {
 public:
  std::string Text() const;
  // Keeps the cursor and the selection as far as the new text allows.
  void SetText(std::string_view text);
  int Length() const { return static_cast<int>(characters.size()); }

  int Cursor() const { return cursor; }
  // `select` keeps the selection's other end where it is.
  void MoveTo(int position, bool select = false);
  void MoveToEnd() { MoveTo(Length()); }
  int WordStartBefore(int position) const;
  int WordEndAfter(int position) const;

  bool HasSelection() const { return cursor != anchor; }
  int SelectionBegin() const { return std::min(cursor, anchor); }
  int SelectionEnd() const { return std::max(cursor, anchor); }
  std::string SelectedText() const;
  void SelectAll();
  void SelectWordAt(int position);

  // Puts as much of the text in place of the selection as the limit allows: UTF-16 units, 0 for none.
  void Insert(std::string_view text, int maxLength);
  // Deletes the selection, or if there is none what lies between the cursor and the position.
  void DeleteTo(int position);

 private:
  std::u32string characters;
  int cursor = 0;
  int anchor = 0;
};

}  // namespace saltmere

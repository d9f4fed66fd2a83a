/*
 * Edits a string of decoded characters under a cursor and an anchor, with the selection lying
 * between the two. UTF-8 is decoded on the way in and encoded on the way out, so positions index
 * characters, not bytes. Insert builds on DeleteTo, and both end in MoveTo, which keeps the ends
 * inside the text.
 */
#include "platform/gui/text_editor.h"

#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace saltmere {

std::string TextEditor::Text() const { return EncodeUtf8(characters); }

void TextEditor::SetText(std::string_view text) {
  characters = DecodeUtf8(text);
  cursor = std::min(cursor, Length());
  anchor = std::min(anchor, Length());
}

void TextEditor::MoveTo(int position, bool select) {
  cursor = Clamp(position, 0, Length());
  if (!select) anchor = cursor;
}

// Skips separators first, then the word itself: from 5 in "foo, bar" it passes the space and the
// comma and gives 0.
int TextEditor::WordStartBefore(int position) const {
  while (position > 0 && !IsLetterOrDigit(characters[position - 1])) --position;
  while (position > 0 && IsLetterOrDigit(characters[position - 1])) --position;
  return position;
}

int TextEditor::WordEndAfter(int position) const {
  while (position < Length() && !IsLetterOrDigit(characters[position])) ++position;
  while (position < Length() && IsLetterOrDigit(characters[position])) ++position;
  return position;
}

std::string TextEditor::SelectedText() const {
  return EncodeUtf8(characters.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void TextEditor::SelectAll() {
  anchor = 0;
  cursor = Length();
}

void TextEditor::SelectWordAt(int position) {
  MoveTo(position);
  while (anchor > 0 && IsLetterOrDigit(characters[anchor - 1])) --anchor;
  while (cursor < Length() && IsLetterOrDigit(characters[cursor])) ++cursor;
}

// The selection goes first, so its length counts as room: with a limit of 10 and 3 of 8 ASCII
// characters selected, 5 units are free.
void TextEditor::Insert(std::string_view text, int maxLength) {
  DeleteTo(cursor);
  const int room = maxLength > 0 ? std::max(0, maxLength - TextLength(Text())) : IntMax;
  const std::u32string added = DecodeUtf8(CutText(text, room));
  characters.insert(cursor, added);
  MoveTo(cursor + Count(added));
}

void TextEditor::DeleteTo(int position) {
  if (!HasSelection()) MoveTo(position, true);
  characters.erase(SelectionBegin(), SelectionEnd() - SelectionBegin());
  MoveTo(SelectionBegin());
}

}  // namespace saltmere

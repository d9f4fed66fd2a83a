// The administrator's size, colour and weight for each text part, and the part that is being drawn.
// Where a key is asked for, a window's key stands for its default part.
#pragma once

#include "game/data/font_parts.h"
#include "platform/gui/text_style.h"

namespace saltmere::UiFonts {

struct State {
  const WinDef* win = nullptr;
  const PartDef* key = nullptr;
};

// Both return the selection before. An empty or unknown key selects nothing.
State Use(std::string_view key);
// A part of the current window; one that the window lacks changes nothing.
State Part(std::string_view part);
void Restore(State state);

// Restores at the end of a block: UiFonts::Scope font(UiFonts::Part("tabs"));
class Scope {
 public:
  explicit Scope(State before) : before(before) {}
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  ~Scope() { Restore(before); }

 private:
  State before;
};

// A button's body and a header leave a part pending for the caption that follows.
void SetPending(std::string_view part);
void ClearPending();
// Selects the pending part, if the window has it; returns the selection before.
State TakePending();

// By the current part.
float Mul();
int Sz(int size);
Color Tint(Color color);
FontStyle Style(FontStyle style);
TextStyle Styled(const TextStyle& style);
// By the pending part, without taking it.
int SzPeek(int size);

// By the part of a key.
float Of(std::string_view key);
int Sz(std::string_view key, int size);
Color Tint(std::string_view key, Color color);
FontStyle Style(std::string_view key, FontStyle style);
// Size, colour and weight at once.
TextStyle Styled(std::string_view key, const TextStyle& style);

// What is remembered styles the login window of the next run, before any server has been asked.
void Load(const std::vector<FontOv>& list, bool remember = true);

}  // namespace saltmere::UiFonts

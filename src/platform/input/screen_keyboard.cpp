/*
 * Gathers what is typed while the keyboard shows. Once Open has made it visible, Take swallows
 * every key press and text event until Enter or Escape ends it through Finish; the status decides
 * this, even where SDL has no screen keyboard to raise.
 */
#include "platform/input/screen_keyboard.h"

#include <SDL.h>

#include "platform/core/text.h"
#include "platform/input/input_event.h"

namespace saltmere {
namespace {

bool DeviceHasScreenKeyboard() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasScreenKeyboardSupport(); }

}  // namespace

void ScreenKeyboard::Open(std::string startText, Kind newKind, bool isSecure, int limit) {
  if (!supported) return;
  text = std::move(startText);
  kind = newKind;
  secure = isSecure;
  maxLength = limit;
  status = Status::Visible;
  if (DeviceHasScreenKeyboard()) SDL_StartTextInput();
}

bool ScreenKeyboard::Take(const InputEvent& event) {
  if (!Visible()) return false;
  if (event.type == InputEvent::Type::Text) {
    Type(event.text);
    return true;
  }
  if (event.type != InputEvent::Type::KeyDown) return false;
  if (event.key == Key::Backspace) text = CutText(text, TextLength(text) - (text.empty() ? 0 : 1));
  if (event.key == Key::Enter || event.key == Key::NumpadEnter) Finish(Status::Done);
  if (event.key == Key::Escape) Finish(Status::Canceled);
  return true;
}

void ScreenKeyboard::Type(std::string_view typed) {
  for (const char byte : typed) {
    if (kind != Kind::NumberPad || (byte >= '0' && byte <= '9')) text += byte;
  }
  // Cut only after the whole input is added: on a number pad with a limit of 4, "12" followed by
  // "3a45" grows to "12345" and ends as "1234".
  if (maxLength > 0) text = CutText(text, maxLength);
}

void ScreenKeyboard::Finish(Status outcome) {
  // Keeps the first outcome: a Close after Enter leaves Done standing.
  if (!Visible()) return;
  status = outcome;
  if (DeviceHasScreenKeyboard()) SDL_StopTextInput();
}

}  // namespace saltmere

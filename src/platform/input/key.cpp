/*
 * Ties each key code to a name and an SDL scancode through one table indexed by the code. NameOf
 * indexes it directly, while KeyOfScancode searches it the other way round. Both rely on the table
 * standing in the order of the Key codes, with None first. Nothing here changes at run time, so
 * lookups need no set-up.
 */
#include "platform/input/key.h"

#include <SDL_scancode.h>

#include "platform/core/numbers.h"

namespace saltmere {
namespace {

// A row's place in the table is its key's code, so a new key needs its row at the same place as in
// Key. The static_assert below compares only the counts: two rows swapped would still compile and
// give each key the other's name and scancode.
struct KeyInfo {
  const char* name;
  // The key's physical place, not the letter printed on it: on a French keyboard SDL_SCANCODE_A is
  // the key marked Q.
  SDL_Scancode scancode;
};

// By code.
// clang-format off
constexpr KeyInfo Keys[] = {
    {"None", SDL_SCANCODE_UNKNOWN}, {"Space", SDL_SCANCODE_SPACE}, {"Enter", SDL_SCANCODE_RETURN},
    {"Tab", SDL_SCANCODE_TAB}, {"Backquote", SDL_SCANCODE_GRAVE}, {"Quote", SDL_SCANCODE_APOSTROPHE},
    {"Semicolon", SDL_SCANCODE_SEMICOLON}, {"Comma", SDL_SCANCODE_COMMA}, {"Period", SDL_SCANCODE_PERIOD},
    {"Slash", SDL_SCANCODE_SLASH}, {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"LeftBracket", SDL_SCANCODE_LEFTBRACKET}, {"RightBracket", SDL_SCANCODE_RIGHTBRACKET},
    {"Minus", SDL_SCANCODE_MINUS}, {"Equals", SDL_SCANCODE_EQUALS}, {"A", SDL_SCANCODE_A},
    {"B", SDL_SCANCODE_B}, {"C", SDL_SCANCODE_C}, {"D", SDL_SCANCODE_D}, {"E", SDL_SCANCODE_E},
    {"F", SDL_SCANCODE_F}, {"G", SDL_SCANCODE_G}, {"H", SDL_SCANCODE_H}, {"I", SDL_SCANCODE_I},
    {"J", SDL_SCANCODE_J}, {"K", SDL_SCANCODE_K}, {"L", SDL_SCANCODE_L}, {"M", SDL_SCANCODE_M},
    {"N", SDL_SCANCODE_N}, {"O", SDL_SCANCODE_O}, {"P", SDL_SCANCODE_P}, {"Q", SDL_SCANCODE_Q},
    {"R", SDL_SCANCODE_R}, {"S", SDL_SCANCODE_S}, {"T", SDL_SCANCODE_T}, {"U", SDL_SCANCODE_U},
    {"V", SDL_SCANCODE_V}, {"W", SDL_SCANCODE_W}, {"X", SDL_SCANCODE_X}, {"Y", SDL_SCANCODE_Y},
    {"Z", SDL_SCANCODE_Z}, {"Digit1", SDL_SCANCODE_1}, {"Digit2", SDL_SCANCODE_2},
    {"Digit3", SDL_SCANCODE_3}, {"Digit4", SDL_SCANCODE_4}, {"Digit5", SDL_SCANCODE_5},
    {"Digit6", SDL_SCANCODE_6}, {"Digit7", SDL_SCANCODE_7}, {"Digit8", SDL_SCANCODE_8},
    {"Digit9", SDL_SCANCODE_9}, {"Digit0", SDL_SCANCODE_0}, {"LeftShift", SDL_SCANCODE_LSHIFT},
    {"RightShift", SDL_SCANCODE_RSHIFT}, {"LeftAlt", SDL_SCANCODE_LALT}, {"RightAlt", SDL_SCANCODE_RALT},
    {"LeftCtrl", SDL_SCANCODE_LCTRL}, {"RightCtrl", SDL_SCANCODE_RCTRL}, {"LeftMeta", SDL_SCANCODE_LGUI},
    {"RightMeta", SDL_SCANCODE_RGUI}, {"ContextMenu", SDL_SCANCODE_APPLICATION},
    {"Escape", SDL_SCANCODE_ESCAPE}, {"LeftArrow", SDL_SCANCODE_LEFT}, {"RightArrow", SDL_SCANCODE_RIGHT},
    {"UpArrow", SDL_SCANCODE_UP}, {"DownArrow", SDL_SCANCODE_DOWN}, {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Delete", SDL_SCANCODE_DELETE}, {"Insert", SDL_SCANCODE_INSERT}, {"Home", SDL_SCANCODE_HOME},
    {"End", SDL_SCANCODE_END}, {"PageUp", SDL_SCANCODE_PAGEUP}, {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"CapsLock", SDL_SCANCODE_CAPSLOCK}, {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN}, {"Pause", SDL_SCANCODE_PAUSE},
    {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR}, {"Numpad0", SDL_SCANCODE_KP_0}, {"Numpad1", SDL_SCANCODE_KP_1},
    {"Numpad2", SDL_SCANCODE_KP_2}, {"Numpad3", SDL_SCANCODE_KP_3}, {"Numpad4", SDL_SCANCODE_KP_4},
    {"Numpad5", SDL_SCANCODE_KP_5}, {"Numpad6", SDL_SCANCODE_KP_6}, {"Numpad7", SDL_SCANCODE_KP_7},
    {"Numpad8", SDL_SCANCODE_KP_8}, {"Numpad9", SDL_SCANCODE_KP_9}, {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"NumpadPlus", SDL_SCANCODE_KP_PLUS}, {"NumpadMinus", SDL_SCANCODE_KP_MINUS},
    {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY}, {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"NumpadPeriod", SDL_SCANCODE_KP_PERIOD}, {"NumpadEquals", SDL_SCANCODE_KP_EQUALS},
    {"F1", SDL_SCANCODE_F1}, {"F2", SDL_SCANCODE_F2}, {"F3", SDL_SCANCODE_F3}, {"F4", SDL_SCANCODE_F4},
    {"F5", SDL_SCANCODE_F5}, {"F6", SDL_SCANCODE_F6}, {"F7", SDL_SCANCODE_F7}, {"F8", SDL_SCANCODE_F8},
    {"F9", SDL_SCANCODE_F9}, {"F10", SDL_SCANCODE_F10}, {"F11", SDL_SCANCODE_F11},
    {"F12", SDL_SCANCODE_F12}, {"LessGreater", SDL_SCANCODE_NONUSBACKSLASH},
};
// clang-format on
static_assert(Count(Keys) == KeyCount);

}  // namespace

std::string_view NameOf(Key key) {
  const int code = static_cast<int>(key);
  // A code outside the table gives an empty name, while Key::None gives "None". The view points to
  // a string literal, so it stays valid for good.
  return HasIndex(Keys, code) ? Keys[code].name : "";
}

// Several scancodes may lead to one key, but a row holds just one, so the extra one is handled
// before the search.
Key KeyOfScancode(int sdlScancode) {
  // The back button of a phone closes what Esc closes.
  if (sdlScancode == SDL_SCANCODE_AC_BACK) return Key::Escape;
  // Starts at None, whose row holds SDL_SCANCODE_UNKNOWN, so an unknown scancode gives None at the
  // first step.
  for (int code = 0; code < KeyCount; ++code) {
    if (Keys[code].scancode == sdlScancode) return static_cast<Key>(code);
  }
  // Scancodes without a row, such as that of F13, end up here.
  return Key::None;
}

}  // namespace saltmere

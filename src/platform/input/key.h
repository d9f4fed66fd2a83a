// The keys of the keyboard, by their place on it. Their codes are stored in preferences: never renumber.
#pragma once

#include <string_view>

namespace saltmere {

// clang-format off
enum class Key {
  None = 0, Space = 1, Enter = 2, Tab,
  Backquote, Quote, Semicolon, Comma, Period, Slash, Backslash, LeftBracket, RightBracket, Minus, Equals,
  A = 15, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1 = 41, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  LeftShift = 51, RightShift, LeftAlt, RightAlt, LeftCtrl, RightCtrl, LeftMeta, RightMeta, ContextMenu,
  Escape = 60, LeftArrow, RightArrow, UpArrow, DownArrow,
  Backspace = 65, Delete, Insert, Home, End, PageUp, PageDown,
  CapsLock, ScrollLock, PrintScreen, Pause, NumLock,
  Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
  NumpadEnter, NumpadPlus, NumpadMinus, NumpadMultiply, NumpadDivide, NumpadPeriod, NumpadEquals,
  F1 = 94, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LessGreater,
};
// clang-format on

inline constexpr int KeyCount = static_cast<int>(Key::LessGreater) + 1;

// False for None, and for a stored code that is no key.
constexpr bool IsKey(Key key) { return key > Key::None && static_cast<int>(key) < KeyCount; }

// As it is spelled above: "Digit7", "Numpad5". Empty for a code that is no key.
std::string_view NameOf(Key key);

Key KeyOfScancode(int sdlScancode);

}  // namespace saltmere

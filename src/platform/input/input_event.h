// One thing that the player did, as a device or a test reports it.
#pragma once

#include <string>

#include "platform/core/vector.h"
#include "platform/input/key.h"

namespace saltmere {

inline constexpr int LeftButton = 0;
inline constexpr int RightButton = 1;
inline constexpr int MiddleButton = 2;

struct KeyModifiers {
  bool control = false;
  bool command = false;
  bool shift = false;
  bool alt = false;
};

struct InputEvent {
  enum class Type {
    PointerDown,
    PointerUp,
    PointerMove,
    Wheel,
    KeyDown,
    KeyUp,
    Text,
    // Text that an input method is still composing; empty when it has finished.
    Composition,
    FingerDown,
    FingerMove,
    FingerUp,
    // Lets go of every key, button and finger.
    FocusLost,
  };

  Type type = Type::PointerMove;
  // Pixels from the top left. Among a frame's events every one has the pointer's position of its moment.
  Vec2 position{};
  int button = LeftButton;
  int clickCount = 1;
  // Notches; y is positive away from the player.
  Vec2 wheel{};
  Key key = Key::None;
  bool repeat = false;
  std::string text;
  int64_t fingerId = 0;
  // Filled in by Input, from the keys that are held.
  KeyModifiers modifiers;
};

}  // namespace saltmere

/*
 * Maps one SDL event at a time to an input event, with pointer and finger positions in pixels. The
 * event's type picks the member of the SDL union that is read, and a type without a case gives
 * nothing. No state is kept between calls.
 */
#include "platform/input/sdl_events.h"

#include <SDL_events.h>

namespace saltmere {
namespace {

using Type = InputEvent::Type;

// Any further button, such as a side button, gives -1; its press and release are still passed on.
int ButtonOf(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return LeftButton;
    case SDL_BUTTON_RIGHT: return RightButton;
    case SDL_BUTTON_MIDDLE: return MiddleButton;
    default: return -1;
  }
}

InputEvent FromButton(Type type, const SDL_MouseButtonEvent& event, Vec2 scale) {
  return {.type = type,
          .position = Vec2(event.x, event.y) * scale,
          .button = ButtonOf(event.button),
          .clickCount = event.clicks};
}

// A scancode stands for the key's place, whatever letter the layout puts there. SDL sends more
// key-downs while a key is held, which `repeat` marks.
InputEvent FromKey(Type type, const SDL_KeyboardEvent& event) {
  return {.type = type, .key = KeyOfScancode(event.keysym.scancode), .repeat = event.repeat != 0};
}

InputEvent FromFinger(Type type, const SDL_TouchFingerEvent& event, Vec2 size) {
  // SDL gives a finger's place as a share of the window: 0.5 across 1600 pixels is 800.
  return {.type = type, .position = Vec2(event.x, event.y) * size, .fingerId = event.fingerId};
}

}  // namespace

std::optional<InputEvent> TranslateEvent(const SDL_Event& event, Vec2 sizeInPoints, Vec2 sizeInPixels) {
  // With 800 points across 1600 pixels this is 2, so a click at 100 lands on 200. Neither side of
  // sizeInPoints may be zero.
  const Vec2 scale = sizeInPixels / sizeInPoints;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: return FromButton(Type::PointerDown, event.button, scale);
    case SDL_MOUSEBUTTONUP: return FromButton(Type::PointerUp, event.button, scale);
    case SDL_MOUSEMOTION:
      return InputEvent{.type = Type::PointerMove, .position = Vec2(event.motion.x, event.motion.y) * scale};
    case SDL_MOUSEWHEEL:
      return InputEvent{.type = Type::Wheel, .wheel = {event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_KEYDOWN: return FromKey(Type::KeyDown, event.key);
    case SDL_KEYUP: return FromKey(Type::KeyUp, event.key);
    case SDL_TEXTINPUT: return InputEvent{.type = Type::Text, .text = event.text.text};
    case SDL_TEXTEDITING: return InputEvent{.type = Type::Composition, .text = event.edit.text};
    case SDL_FINGERDOWN: return FromFinger(Type::FingerDown, event.tfinger, sizeInPixels);
    case SDL_FINGERMOTION: return FromFinger(Type::FingerMove, event.tfinger, sizeInPixels);
    case SDL_FINGERUP: return FromFinger(Type::FingerUp, event.tfinger, sizeInPixels);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return InputEvent{.type = Type::FocusLost};
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace saltmere

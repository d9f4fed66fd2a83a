/*
 * Turns queued events into the state of one frame and the list of events behind it. Inject only
 * queues; BeginFrame clears what belonged to the last frame and sends each queued event through
 * Route. Fingers go by way of ApplyFinger, which passes the primary one on as the left button, and
 * other events are offered to the on-screen keyboard first. Apply is where buttons, keys, pointer
 * and wheel change and where events are listed, so state and list agree.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace saltmere {
namespace {

using Type = InputEvent::Type;

constexpr int64_t MouseFinger = -1;

}  // namespace

// Both arrive in the same frame, so the key counts as down and up in it but is not held
// afterwards.
void Input::InjectKeyStroke(Key key) {
  Inject({.type = Type::KeyDown, .key = key});
  Inject({.type = Type::KeyUp, .key = key});
}

void Input::InjectText(std::string text) { Inject({.type = Type::Text, .text = std::move(text)}); }

void Input::InjectClick(Vec2 position, int button) {
  Inject({.type = Type::PointerDown, .position = position, .button = button});
  Inject({.type = Type::PointerUp, .position = position, .button = button});
}

void Input::BeginFrame(Vec2 size) {
  screenSize = size;
  pointerBefore = pointer;
  wheel = 0;
  keys.BeginFrame();
  buttons.BeginFrame();
  events.clear();
  // Touches that ended in the last frame go only now, after being listed for it.
  std::erase_if(touches, [](const Touch& touch) { return touch.ended; });
  for (Touch& touch : touches) {
    touch.began = false;
    touch.delta = {};
  }
  // The queue is emptied before routing, so an event injected meanwhile would wait for the next
  // frame.
  for (InputEvent& event : std::exchange(queued, {})) Route(std::move(event));
}

void Input::Route(InputEvent event) {
  // Key events pass this test too, as their button is the left one by default, but their type
  // stays as it is. A mouse move with nothing pressed becomes a finger without a touch, which
  // ApplyFinger drops.
  if (phone && event.button == LeftButton) {
    const Type mouseType = event.type;
    if (mouseType == Type::PointerDown) event.type = Type::FingerDown;
    if (mouseType == Type::PointerMove) event.type = Type::FingerMove;
    if (mouseType == Type::PointerUp) event.type = Type::FingerUp;
    if (event.type != mouseType) event.fingerId = MouseFinger;
  }
  switch (event.type) {
    case Type::FingerDown:
    case Type::FingerMove:
    case Type::FingerUp: ApplyFinger(std::move(event)); break;
    case Type::FocusLost: ReleaseAll(); break;
    default:
      if (!screenKeyboard.Take(event)) Apply(std::move(event));
  }
}

void Input::DropFrame() {
  pointerBefore = pointer;
  wheel = 0;
  keys.BeginFrame();
  buttons.BeginFrame();
  events.clear();
  for (Touch& touch : touches) {
    touch.began = false;
    touch.delta = {};
  }
}

Touch* Input::FindTouch(int64_t id) {
  for (Touch& touch : touches) {
    if (touch.id == id && !touch.ended) return &touch;
  }
  return nullptr;
}

void Input::ApplyFinger(InputEvent event) {
  const Vec2 position = FlipY(event.position);
  Touch* touch = FindTouch(event.fingerId);
  if (event.type == Type::FingerDown) {
    if (touch) return;
    const bool alone = std::all_of(touches.begin(), touches.end(), [](const Touch& t) { return t.ended; });
    touch = &touches.emplace_back(Touch{event.fingerId, position, {}, true, false, alone});
  }
  if (!touch) return;
  // Adds up over the frame: moves from 10 to 14 and then to 11 leave a delta of 1.
  touch->delta += position - touch->position;
  touch->position = position;
  touch->ended = event.type == Type::FingerUp;
  // Further fingers change only the list of touches, so they don't disturb the pointer or the
  // button.
  if (!touch->primary) return;

  event.type = event.type == Type::FingerDown ? Type::PointerDown
               : touch->ended                 ? Type::PointerUp
                                              : Type::PointerMove;
  event.button = LeftButton;
  Apply(std::move(event));
}

void Input::Apply(InputEvent event) {
  switch (event.type) {
    case Type::PointerDown:
    case Type::PointerUp:
      if (!IsButton(event.button)) return;
      buttons.Set(event.button, event.type == Type::PointerDown);
      [[fallthrough]];
    case Type::PointerMove: pointer = event.position; break;
    case Type::Wheel: wheel += event.wheel.y; break;
    case Type::KeyDown:
    case Type::KeyUp:
      if (!IsKey(event.key)) return;
      keys.Set(static_cast<int>(event.key), event.type == Type::KeyDown);
      break;
    default: break;
  }
  // Stamped after the state has changed, so the press of a Ctrl key already carries `control` and
  // its release no longer does, unless the other Ctrl is held.
  event.position = pointer;
  event.modifiers = Modifiers();
  events.push_back(std::move(event));
}

// Releases go through Apply, so readers of the events see an ordinary up for everything that was
// held.
void Input::ReleaseAll() {
  for (Touch& touch : touches) touch.ended = true;
  for (int button = 0; button < ButtonCount; ++button) {
    if (buttons.held[button]) Apply({.type = Type::PointerUp, .position = pointer, .button = button});
  }
  for (int code = 0; code < KeyCount; ++code) {
    if (keys.held[code]) Apply({.type = Type::KeyUp, .key = static_cast<Key>(code)});
  }
}

Key Input::FirstKeyDown() const {
  for (int code = 0; code < KeyCount; ++code) {
    if (keys.down[code]) return static_cast<Key>(code);
  }
  return Key::None;
}

KeyModifiers Input::Modifiers() const {
  return {.control = KeyHeld(Key::LeftCtrl) || KeyHeld(Key::RightCtrl),
          .command = KeyHeld(Key::LeftMeta) || KeyHeld(Key::RightMeta),
          .shift = KeyHeld(Key::LeftShift) || KeyHeld(Key::RightShift),
          .alt = KeyHeld(Key::LeftAlt) || KeyHeld(Key::RightAlt)};
}

std::string Input::Clipboard() const {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return clipboard;
  char* held = SDL_GetClipboardText();
  std::string text = held ? held : "";
  // SDL hands over the string's ownership; freeing null does nothing.
  SDL_free(held);
  return text;
}

void Input::SetClipboard(std::string text) {
  clipboard = std::move(text);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(clipboard.c_str());
}

}  // namespace saltmere

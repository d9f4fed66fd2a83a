// Keyboard, mouse and fingers of one client: their state in this frame, and the events that led to it.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/screen_keyboard.h"

namespace saltmere {

struct Touch {
  int64_t id = 0;
  // A screen point: pixels from the bottom left.
  Vec2 position{};
  Vec2 delta{};
  // Both hold for a tap within one frame. An ended touch is listed for that one frame.
  bool began = false;
  bool ended = false;
  // The finger that came down alone; it also acts as the left button.
  bool primary = false;
};

// The state stays the same all through a frame, whatever the GUI consumes.
class Input {
 public:
  // In the phone profile the left mouse button acts as a finger, and there is an on-screen keyboard.
  explicit Input(bool phone = false) : phone(phone), screenKeyboard(phone) {}

  // Queues an event for the next frame. The window does this for real devices, and tests for made-up ones.
  void Inject(InputEvent event) { queued.push_back(std::move(event)); }
  void InjectKeyStroke(Key key);
  void InjectText(std::string text);
  // From the top left, like every event.
  void InjectClick(Vec2 position, int button = LeftButton);

  void BeginFrame(Vec2 screenSize);
  // The frame's events reach nobody, as in a frame whose window shows something else; what is held stays
  // held.
  void DropFrame();

  // In order. No finger events and no loss of focus are among them: they appear as what they do to the
  // pointer and the keys.
  const std::vector<InputEvent>& Events() const { return events; }

  // A code that is no key is never down.
  bool KeyDown(Key key) const { return IsKey(key) && keys.down[static_cast<int>(key)]; }
  bool KeyHeld(Key key) const { return IsKey(key) && keys.held[static_cast<int>(key)]; }
  bool KeyUp(Key key) const { return IsKey(key) && keys.up[static_cast<int>(key)]; }
  // The lowest code that went down in this frame, or None.
  Key FirstKeyDown() const;
  KeyModifiers Modifiers() const;

  bool ButtonDown(int button) const { return IsButton(button) && buttons.down[button]; }
  bool ButtonHeld(int button) const { return IsButton(button) && buttons.held[button]; }
  bool ButtonUp(int button) const { return IsButton(button) && buttons.up[button]; }
  // Pixels from the top left, as the GUI counts.
  Vec2 PointerPosition() const { return pointer; }
  // The same as a screen point: pixels from the bottom left, as the camera counts.
  Vec2 MousePosition() const { return FlipY(pointer); }
  Vec2 MouseDelta() const { return FlipY(pointer) - FlipY(pointerBefore); }
  // Notches in this frame, positive away from the player.
  float Wheel() const { return wheel; }
  const std::vector<Touch>& Touches() const { return touches; }

  bool Phone() const { return phone; }
  Vec2 ScreenSize() const { return screenSize; }
  ScreenKeyboard& Keyboard() { return screenKeyboard; }

  // The system's while a window is open, otherwise this object's own.
  std::string Clipboard() const;
  void SetClipboard(std::string text);

 private:
  static constexpr int ButtonCount = 3;

  template <int Size>
  struct Switches {
    std::bitset<Size> down, held, up;

    void Set(int index, bool on) {
      if (held[index] != on) (on ? down : up).set(index);
      held[index] = on;
    }
    void BeginFrame() { down = up = {}; }
  };

  static bool IsButton(int button) { return button >= 0 && button < ButtonCount; }
  Vec2 FlipY(Vec2 point) const { return {point.x, screenSize.y - point.y}; }
  void Route(InputEvent event);
  void ApplyFinger(InputEvent event);
  Touch* FindTouch(int64_t id);
  void Apply(InputEvent event);
  void ReleaseAll();

  bool phone;
  ScreenKeyboard screenKeyboard;
  std::vector<InputEvent> queued;
  std::vector<InputEvent> events;
  Switches<KeyCount> keys;
  Switches<ButtonCount> buttons;
  std::vector<Touch> touches;
  Vec2 screenSize{};
  Vec2 pointer{};
  Vec2 pointerBefore{};
  float wheel = 0;
  std::string clipboard;
};

}  // namespace saltmere

// One event of the GUI pass. Every handler runs whole for each of them.
#pragma once

#include "platform/core/vector.h"
#include "platform/input/key.h"

namespace saltmere {

enum class EventType : uint8_t { Repaint, MouseDown, MouseUp, MouseDrag, ScrollWheel, KeyDown, Used, Ignore };

// The pointer's position is Gui::Mouse(), because it depends on the scale and the scroll view of the moment.
struct GuiEvent {
  EventType type = EventType::Repaint;
  // What the event was before it was used or masked.
  EventType rawType = EventType::Repaint;
  // 0 is the left button or the first finger, 1 the right button, 2 the middle one.
  int button = 0;
  int clickCount = 0;
  // In notches; positive y scrolls the content towards its end.
  Vec2 wheel;
  // A key and the text that it types come as two KeyDown events: one with the key, one with the character.
  Key key = Key::None;
  char32_t character = 0;
  bool repeat = false;
  bool control = false;
  bool command = false;
  bool shift = false;

  // Later controls see a used event and ignore it. A repaint cannot be used up.
  void Use() {
    if (type != EventType::Repaint) type = EventType::Used;
  }

  bool IsPress(int which = 0) const { return type == EventType::MouseDown && button == which; }
  bool IsKey(Key which) const { return type == EventType::KeyDown && key == which; }
  bool IsEnter() const { return IsKey(Key::Enter) || IsKey(Key::NumpadEnter); }
  // Ctrl or Command with this key.
  bool IsShortcut(Key which) const { return (control || command) && IsKey(which); }
  // A press, a release, a drag or the wheel.
  bool IsPointer() const { return type >= EventType::MouseDown && type <= EventType::ScrollWheel; }
};

}  // namespace saltmere

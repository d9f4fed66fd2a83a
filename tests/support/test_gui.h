// A platform with one GUI handler, driven by made-up input. Points are screen pixels.
#pragma once

#include <functional>
#include <stdexcept>

#include "platform/gfx/window.h"
#include "platform/gui/gui.h"
#include "platform/gui/platform.h"
#include "platform/input/input.h"

namespace saltmere {

// Input goes through frames: each event that is sent runs one at once, so a click takes two frames
// and a drag three. A test puts its GUI code into `draw`. `time` must stay declared before
// `platform`, which is built on it.
class TestGui {
 public:
  enum class Screen { None, OffScreen };

  explicit TestGui(const PlatformOptions& options = {}, Screen screen = Screen::None)
      : platform(time, options, screen == Screen::None ? nullptr : OpenWindow(options.screenSize)) {
    platform.RecordTexts();
  }

  void Frame(double seconds = 1.0 / 60) {
    time.Advance(seconds);
    platform.BeginFrame();
    // With Screen::None there is no window to begin a frame on.
    if (Window* window = platform.GetWindow()) window->BeginFrame();
    platform.RunGui({{0, draw}});
  }

  void Send(InputEvent event) {
    platform.GetInput().Inject(std::move(event));
    Frame();
  }
  void Press(Vec2 at, int button = LeftButton) { Send({InputEvent::Type::PointerDown, at, button}); }
  void Move(Vec2 to) { Send({InputEvent::Type::PointerMove, to}); }
  void Release(Vec2 at, int button = LeftButton) { Send({InputEvent::Type::PointerUp, at, button}); }
  void Click(Vec2 at, int button = LeftButton) {
    Press(at, button);
    Release(at, button);
  }
  void Drag(Vec2 from, Vec2 to) {
    Press(from);
    Move(to);
    Release(to);
  }
  void Type(std::string text) { Send({.type = InputEvent::Type::Text, .text = std::move(text)}); }
  // The modifier goes down, the key is struck and the modifier comes up, all within the single
  // frame that the last call runs.
  void Stroke(Key key, Key modifier = Key::None) {
    platform.GetInput().Inject({.type = InputEvent::Type::KeyDown, .key = modifier});
    platform.GetInput().InjectKeyStroke(key);
    Send({.type = InputEvent::Type::KeyUp, .key = modifier});
  }

  FakeTime time{0};
  Platform platform;
  // Does nothing at first, so frames can run before a test sets it; calling an empty std::function
  // would throw.
  std::function<void()> draw = [] {};

 private:
  // Throws instead of returning null, since a null window is how the constructor asks for no
  // screen.
  static std::unique_ptr<Window> OpenWindow(Vec2 size) {
    std::string failure;
    auto window = Window::Open({.size = {ToInt(size.x), ToInt(size.y)}, .offscreen = true}, failure);
    if (!window) throw std::runtime_error(failure);
    return window;
  }
};

}  // namespace saltmere

// All that one client has of its machine. One Platform is current, and the Gui functions work on that one.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/gui/current.h"
#include "platform/gui/shown_text.h"

namespace saltmere {

class Fonts;
class GuiRenderer;
class Window;
struct GuiContext;

struct PlatformOptions {
  bool phone = false;
  bool dev = false;
  // Opens the sound device, if there is a window too.
  bool sound = true;
  // Without one the preferences are not kept.
  std::string preferencesPath;
  uint64_t randomSeed = 1;
  // The screen of a platform that has no window.
  Vec2 screenSize{1920, 1080};
};

// A lower depth lies on top: it gets input first and is painted last.
struct GuiHandler {
  int depth = 0;
  std::function<void()> run;
};

// A frame is BeginFrame, the updates, the window's BeginFrame, the scene, RunGui, and the window's Present.
class Platform {
 public:
  // Becomes current. Without a window everything works as usual, but nothing is rasterised.
  Platform(const TimeSource& time, const PlatformOptions& options, std::unique_ptr<Window> window);
  Platform(const TimeSource& time, const PlatformOptions& options);
  ~Platform();

  static Platform& Current();
  void MakeCurrent();

  // Makes this platform current, steps its clock and polls its input.
  void BeginFrame();
  // Hands the frame's input events, and then one repaint, to every handler. With `rasterise` the repaint
  // goes over what the window holds.
  void RunGui(std::vector<GuiHandler> handlers, bool rasterise = true);
  // One repaint of those handlers, without the frame's input, drawn over what the window holds.
  void Repaint(std::vector<GuiHandler> handlers);

  // For tests: keeps the texts of each repaint, in the order in which they were drawn, and the buttons.
  void RecordTexts(bool on = true);
  const std::vector<ShownText>& ShownTexts() const;
  // As much of each as the clip lets be pressed.
  const std::vector<Rect>& ShownButtons() const;

  bool IsPhone() const { return phone; }
  bool IsDev() const { return dev; }
  Vec2 ScreenSize() const { return screenSize; }
  const FrameClock& Clock() const { return clock; }
  Random& GetRandom() { return random; }
  // Null when there is none.
  Window* GetWindow() { return window.get(); }
  Audio& GetAudio() { return *audio; }
  Input& GetInput() { return *input; }
  Preferences& Prefs() { return *preferences; }
  Resources& GetResources() { return *resources; }
  Fonts& GetFonts() { return *fonts; }

 private:
  friend GuiContext& CurrentGui();
  friend std::shared_ptr<void>& Gui::Detail::StateIn(size_t slot);

  bool phone;
  bool dev;
  FrameClock clock;
  Random random;
  std::unique_ptr<Window> window;
  Vec2 screenSize;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Input> input;
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<GuiContext> gui;
  std::unique_ptr<GuiRenderer> renderer;
  // A deque, because making one state may make another.
  std::deque<std::shared_ptr<void>> states;
};

}  // namespace saltmere

/*
 * Builds everything one client needs (clock, window, input, audio, fonts and GUI state) and passes
 * each GUI frame through dispatch and then to the renderer. A file-level pointer names the current
 * platform, and the functions in Gui reach their data through it, so a platform must exist before
 * they are called. BeginFrame, RunGui and Repaint make their own platform current first, which
 * lets several platforms take turns in one process.
 */
#include "platform/gui/platform.h"

#include <cassert>

#include "platform/audio/audio.h"
#include "platform/core/preferences.h"
#include "platform/gfx/fonts.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/window.h"
#include "platform/gui/context.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/renderer.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

Platform* current = nullptr;

}  // namespace

// The class declares window before screenSize and audio, so it is already filled when they test
// it; opened has been moved from by then. Without a window the audio is silent even if sound is
// on.
Platform::Platform(const TimeSource& time, const PlatformOptions& options, std::unique_ptr<Window> opened)
    : phone(options.phone),
      dev(options.dev),
      clock(time),
      random(options.randomSeed),
      window(std::move(opened)),
      screenSize(window ? window->Size() : options.screenSize),
      audio(std::make_unique<Audio>(window && options.sound ? Audio::Output::Device : Audio::Output::Silent)),
      input(std::make_unique<Input>(phone)),
      preferences(std::make_unique<Preferences>(options.preferencesPath)),
      resources(std::make_unique<Resources>()),
      fonts(std::make_unique<Fonts>()),
      gui(std::make_unique<GuiContext>()),
      renderer(std::make_unique<GuiRenderer>()) {
  MakeCurrent();
}

Platform::Platform(const TimeSource& time, const PlatformOptions& options)
    : Platform(time, options, nullptr) {}

Platform::~Platform() {
  // A state whose destructor calls a Gui function must find this platform, with its members still
  // alive. Afterwards the platform that was current before returns, or none if it was this one.
  Platform* const other = current == this ? nullptr : current;
  MakeCurrent();
  states.clear();
  current = other;
}

Platform& Platform::Current() {
  assert(current);
  return *current;
}

void Platform::MakeCurrent() { current = this; }

void Platform::BeginFrame() {
  MakeCurrent();
  clock.BeginFrame();
  fonts->BeginFrame();
  if (window) {
    // Polling comes before the size is read, so the input gets the size as it stands after this
    // frame's window events.
    window->PollEvents(*input);
    screenSize = window->Size();
  }
  input->BeginFrame(screenSize);
}

void Platform::RunGui(std::vector<GuiHandler> handlers, bool rasterise) {
  MakeCurrent();
  DispatchFrame(*gui, *input, std::move(handlers));
  if (window && rasterise) renderer->Draw(window->GetGpu(), gui->quads, fonts->Atlas());
}

void Platform::Repaint(std::vector<GuiHandler> handlers) {
  MakeCurrent();
  DispatchRepaint(*gui, *input, std::move(handlers));
  if (window) renderer->Draw(window->GetGpu(), gui->quads, fonts->Atlas());
}

void Platform::RecordTexts(bool on) { gui->recordTexts = on; }
const std::vector<ShownText>& Platform::ShownTexts() const { return gui->shownTexts; }
const std::vector<Rect>& Platform::ShownButtons() const { return gui->shownButtons; }

GuiContext& CurrentGui() { return *Platform::Current().gui; }

namespace Gui {

const FrameClock& Clock() { return Platform::Current().Clock(); }
Audio& GetAudio() { return Platform::Current().GetAudio(); }
Input& GetInput() { return Platform::Current().GetInput(); }
Preferences& Prefs() { return Platform::Current().Prefs(); }
Random& GetRandom() { return Platform::Current().GetRandom(); }
Resources& GetResources() { return Platform::Current().GetResources(); }
const Texture* Picture(std::string_view name) { return GetResources().Picture(name).get(); }
Vec2 ScreenSize() { return Platform::Current().ScreenSize(); }
bool IsPhone() { return Platform::Current().IsPhone(); }
bool IsDev() { return Platform::Current().IsDev(); }

size_t Detail::NewStateSlot() {
  // The count is shared by all platforms, so a slot number means the same state in each, while the
  // values stay separate.
  static size_t slots = 0;
  return slots++;
}

std::shared_ptr<void>& Detail::StateIn(size_t slot) {
  auto& states = Platform::Current().states;
  // Growing a deque at its end keeps references to its elements valid, so one returned earlier
  // survives. With 3 states, slot 5 grows it to 6, and the new entries are null.
  if (slot >= states.size()) states.resize(slot + 1);
  return states[slot];
}

}  // namespace Gui
}  // namespace saltmere

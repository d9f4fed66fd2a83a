#include "platform/gfx/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <optional>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/input/sdl_events.h"

namespace saltmere {
namespace {

constexpr Resolution SmallestWindow{640, 360};
constexpr int MinimizedFrameCap = 30;
// How long a window manager may take to frame a new window; one without frames never tells.
constexpr double FramingSeconds = 2;

bool DriverShowsNothing() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::atomic<bool> displayFound = false;

// While SDL looks for a display, the Wayland library complains that it found none, which our own line says
// when no driver finds one. What it says of a display in use goes to the log.
void WaylandSays(const char* format, va_list arguments) {
  if (!displayFound) return;
  std::array<char, 512> text{};
  std::vsnprintf(text.data(), text.size(), format, arguments);
  Log::Warning("Saltmere: Wayland: {}", Trim(text.data()));
}

// SDL opens this same copy of the library later, so it keeps the handler set here.
void HearWayland() {
  using Handler = void (*)(const char*, va_list);
  static void* const library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
  auto setHandler =
      library ? reinterpret_cast<void (*)(Handler)>(dlsym(library, "wl_log_set_handler_client")) : nullptr;
  if (setHandler) setHandler(WaylandSays);
}

Refusal StartVideo(bool offscreen) {
  // Input makes a pointer of a finger itself, and the program has its own answer to signals.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Our drawing calls are linked from the library that goes with EGL.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (!offscreen) HearWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
  displayFound = !DriverShowsNothing();
  return {};
}

// The usable area of the first display, where the windows open, or nothing where the driver knows none.
std::optional<ScreenRect> UsableArea() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return std::nullopt;
  return ScreenRect{bounds.x, bounds.y, {bounds.w, bounds.h}};
}

// 0 for an event that belongs to no one window.
uint32_t WindowOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return event.tfinger.windowID;
    default: return 0;
  }
}

}  // namespace

ScreenRect FitWindow(const ScreenRect& usable, Resolution wanted, const WindowFrame& frame) {
  const Resolution shape{std::max(wanted.width, 1), std::max(wanted.height, 1)};
  const int64_t roomWidth = std::max(usable.size.width - frame.left - frame.right, 1);
  const int64_t roomHeight = std::max(usable.size.height - frame.top - frame.bottom, 1);
  Resolution size = shape;
  // The side that meets its edge first decides, and the other follows the shape, rounded down to fit.
  if (size.width > roomWidth || size.height > roomHeight) {
    size = roomWidth * shape.height <= roomHeight * shape.width
               ? Resolution{NarrowToInt(roomWidth), NarrowToInt(roomWidth * shape.height / shape.width)}
               : Resolution{NarrowToInt(roomHeight * shape.width / shape.height), NarrowToInt(roomHeight)};
  }
  const int outerWidth = size.width + frame.left + frame.right;
  const int outerHeight = size.height + frame.top + frame.bottom;
  return {usable.x + (usable.size.width - outerWidth) / 2 + frame.left,
          usable.y + (usable.size.height - outerHeight) / 2 + frame.top, size};
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& failure) {
  if (auto refusal = StartVideo(options.offscreen)) {
    failure = *refusal;
    return nullptr;
  }
  std::unique_ptr<Window> opened(new Window);
  if (auto refusal = opened->Create(options)) {
    failure = *refusal;
    return nullptr;
  }
  return opened;
}

bool Window::FoundDisplay() { return displayFound; }

Refusal Window::Create(const WindowOptions& options) {
  offscreen = DriverShowsNothing();
  // With no display SDL falls back to such a driver unasked, and the game would run unseen.
  if (offscreen && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) return "no display was found";

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // A window larger than the screen would open with its edges, and the bars along them, out of sight.
  const auto usable = offscreen ? std::nullopt : UsableArea();
  const int centered = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const ScreenRect place =
      usable ? FitWindow(*usable, options.size) : ScreenRect{centered, centered, options.size};
  window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.size.width, place.size.height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window) context = SDL_GL_CreateContext(window);
  if (!context) return std::string("no window with OpenGL ES 3: ") + SDL_GetError();

  if (!offscreen) SDL_SetWindowMinimumSize(window, SmallestWindow.width, SmallestWindow.height);
  if (usable) fitting = Fitting{*usable, options.size, SystemTime().Seconds() + FramingSeconds};
  gpu = std::make_unique<Gpu>();
  SetVSync(false);
  return {};
}

// A window manager frames the window after it has opened, and then the frame must fit as well.
void Window::FitFrame() {
  WindowFrame frame;
  const bool framed =
      SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
      (frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0);
  if (!framed && SystemTime().Seconds() < fitting->until) return;
  if (framed) {
    const ScreenRect place = FitWindow(fitting->usable, fitting->wanted, frame);
    SDL_SetWindowSize(window, place.size.width, place.size.height);
    SDL_SetWindowPosition(window, place.x, place.y);
  }
  fitting.reset();
}

Window::~Window() {
  gpu.reset();
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window, context); }

void Window::PollEvents(Input& input) {
  // The process has one queue, so each window takes its own events and leaves those of the others.
  auto keep = [&](const SDL_Event& event) { return !TakeEvent(event, input); };
  SDL_PumpEvents();
  if (fitting) FitFrame();
  SDL_FilterEvents(
      [](void* test, SDL_Event* event) -> int { return (*static_cast<decltype(keep)*>(test))(*event); },
      &keep);
}

bool Window::TakeEvent(const SDL_Event& event, Input& input) {
  const SDL_Window* owner = SDL_GetWindowFromID(WindowOf(event));
  if (owner && owner != window) return false;
  closeRequested |= event.type == SDL_QUIT ||
                    (owner && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
  Resolution points;
  SDL_GetWindowSize(window, &points.width, &points.height);
  if (auto translated = TranslateEvent(event, Vec2(points.width, points.height), Size()))
    input.Inject(*translated);
  return true;
}

void Window::BeginFrame(const Color& background) {
  MakeCurrent();
  const Vec2 size = Size();
  gpu->BeginFrame(ToInt(size.x), ToInt(size.y));
  gpu->Clear(background);
}

void Window::Present() {
  MakeCurrent();
  // Off screen a swap does nothing, and unfinished frames would pile up.
  if (offscreen) glFinish();
  SDL_GL_SwapWindow(window);
}

double Window::UntilNextFrame() {
  const int cap = Minimized() ? MinimizedFrameCap : frameCap;
  if (cap <= 0) return 0;
  const double now = SystemTime().Seconds();
  // Counting from the last due time keeps the average exact; a late frame is not made up for.
  nextFrameAt = std::max(nextFrameAt + 1.0 / cap, now);
  return nextFrameAt - now;
}

Image Window::Capture() {
  MakeCurrent();
  Image image(ToInt(Size().x), ToInt(Size().y));
  glReadPixels(0, 0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
  std::for_each_n(image.Data(), image.Width() * image.Height(), [](Pixel& pixel) { pixel.a = 255; });
  return image;
}

Vec2 Window::Size() const {
  Resolution pixels;
  SDL_GL_GetDrawableSize(window, &pixels.width, &pixels.height);
  return Vec2(std::max(pixels.width, 1), std::max(pixels.height, 1));
}

bool Window::Minimized() const { return SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED; }

bool Window::Focused() const { return offscreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS); }

int Window::Display() const { return std::max(SDL_GetWindowDisplayIndex(window), 0); }

std::vector<Resolution> Window::Resolutions() const {
  std::vector<Resolution> offered{DesktopResolution()};
  for (int i = 0, count = SDL_GetNumDisplayModes(Display()); i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(Display(), i, &mode) == 0) offered.push_back({mode.w, mode.h});
  }
  std::sort(offered.begin(), offered.end());
  offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
  return offered;
}

Resolution Window::DesktopResolution() const {
  SDL_DisplayMode mode;
  if (offscreen || SDL_GetDesktopDisplayMode(Display(), &mode) != 0)
    return {ToInt(Size().x), ToInt(Size().y)};
  return {mode.w, mode.h};
}

void Window::SetDisplay(Resolution resolution, ScreenMode mode) {
  if (offscreen) return;
  // What the player chose stands, whatever frame comes later.
  fitting.reset();
  const Resolution largest = mode == ScreenMode::Fullscreen ? Resolutions().back() : DesktopResolution();
  const SDL_DisplayMode wanted{.w = Clamp(resolution.width, SmallestWindow.width, largest.width),
                               .h = Clamp(resolution.height, SmallestWindow.height, largest.height)};
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowSize(window, wanted.w, wanted.h);
  const int centered = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(Display()));
  SDL_SetWindowPosition(window, centered, centered);
  if (mode == ScreenMode::Windowed) return;

  SDL_SetWindowDisplayMode(window, &wanted);
  if (mode == ScreenMode::Fullscreen && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0) return;
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning("Saltmere: tam ekrana gecilemedi: {}", SDL_GetError());
  }
}

void Window::SetVSync(bool on) {
  MakeCurrent();
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetIcon(const Image& icon) {
  Image topDown = icon;
  topDown.FlipVertically();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown.Data(), icon.Width(), icon.Height(), 32,
                                                            icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace saltmere

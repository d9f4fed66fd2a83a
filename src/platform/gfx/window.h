// A client's window and its OpenGL ES 3 context. A process may open several.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/refusal.h"
#include "platform/gfx/gpu.h"
#include "platform/gfx/image.h"

struct SDL_Window;
union SDL_Event;

namespace saltmere {

class Input;

enum class ScreenMode { Fullscreen, FullscreenWindow, Windowed };

struct Resolution {
  int width = 0;
  int height = 0;

  auto operator<=>(const Resolution&) const = default;
};

// A rectangle of the screen, in its pixels.
struct ScreenRect {
  int x = 0;
  int y = 0;
  Resolution size;

  bool operator==(const ScreenRect&) const = default;
};

// The widths of the frame that a window manager puts around a window.
struct WindowFrame {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// Where a window that asks for `wanted` opens in the usable area of a display: with its frame inside that
// area, as large as fits up to `wanted`, of the same shape, and in the middle.
ScreenRect FitWindow(const ScreenRect& usable, Resolution wanted, const WindowFrame& frame = {});

struct WindowOptions {
  std::string title = "Saltmere";
  // The most that the window asks of a display; a smaller one gets as much of it as fits.
  Resolution size{1280, 720};
  // Needs no display, and keeps its size whatever is asked of it later.
  bool offscreen = false;
};

// A frame is PollEvents, Input::BeginFrame, the updates, BeginFrame, the drawing, and Present.
class Window {
 public:
  // Gives nothing, and the reason, when there is no display or no OpenGL ES 3.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& failure);
  // Whether video found a display, so that a window that did not open wanted more than a desktop session.
  static bool FoundDisplay();
  ~Window();

  // Queues what the devices did in this window.
  void PollEvents(Input& input);
  // Makes this the window that is drawn to, and clears it.
  void BeginFrame(const Color& background = Black);
  void Present();
  // How long the rest of the frame's time under a cap is, from now on: the caller waits it out, and may take
  // signals meanwhile. Each call begins the time of the next frame.
  double UntilNextFrame();
  Gpu& GetGpu() { return *gpu; }

  // What has been drawn since BeginFrame: take it before Present.
  Image Capture();
  [[nodiscard]] Refusal SaveScreenshot(const std::string& path) { return Capture().SavePng(path); }

  // In pixels.
  Vec2 Size() const;
  bool CloseRequested() const { return closeRequested; }
  bool Minimized() const;
  bool Focused() const;

  // What the display offers, smallest first.
  std::vector<Resolution> Resolutions() const;
  Resolution DesktopResolution() const;
  void SetDisplay(Resolution resolution, ScreenMode mode);
  void SetVSync(bool on);
  // In frames a second; 0 or less is no cap.
  void SetFrameCap(int cap) { frameCap = cap; }
  void SetIcon(const Image& icon);

 private:
  Window() = default;

  Refusal Create(const WindowOptions& options);
  void FitFrame();
  void MakeCurrent();
  bool TakeEvent(const SDL_Event& event, Input& input);
  int Display() const;

  SDL_Window* window = nullptr;
  void* context = nullptr;
  std::unique_ptr<Gpu> gpu;
  bool offscreen = false;
  bool closeRequested = false;
  int frameCap = 0;
  double nextFrameAt = 0;

  // Until a window manager has told the widths of its frame, or has had its time to.
  struct Fitting {
    ScreenRect usable;
    Resolution wanted;
    double until = 0;
  };
  std::optional<Fitting> fitting;
};

}  // namespace saltmere

// The framed view: the sea in a wooden frame in the middle of the screen. All is in general units.
#pragma once

#include <cstdint>

#include "platform/core/rect.h"
#include "platform/core/signal.h"

namespace saltmere {

class Windows;
struct Camera;

class FrameView {
 public:
  static constexpr float Border = 18;

  // While it lives, what is painted is cut off at the frame.
  class WorldClip {
   public:
    explicit WorldClip(const FrameView& frame) : frame(frame), began(frame.BeginWorldClip()) {}
    WorldClip(const WorldClip&) = delete;
    ~WorldClip() { frame.EndWorldClip(began); }

   private:
    const FrameView& frame;
    bool began;
  };

  // It publishes its rectangle as Windows::framedView, and paints its backdrop under the first GUI handler.
  FrameView(Windows& windows, Camera& camera);
  FrameView(const FrameView&) = delete;

  // Fits the camera to the screen, or to the frame.
  void Update();

  // Where the sea lies at that fraction of the frame's largest size.
  static Rect Compute(float size);

  bool Active() const;
  // These two mean something only while it is active.
  Rect GuiRect() const;
  Rect OuterRect() const { return GuiRect().Inset(-Border); }
  bool OutsideGui(Vec2 point) const;
  // By how much the labels on the sea shrink with it.
  float LabelScale() const;

 private:
  bool BeginWorldClip() const;
  void EndWorldClip(bool began) const;
  void DrawBackdropOnce();

  Windows& windows;
  Camera& cam;
  int64_t drawnFrame = -1;
  Subscription whenGuiBegins;
};

}  // namespace saltmere

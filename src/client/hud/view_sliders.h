// The two small sliders beside the sea: the camera's zoom, and the size of the framed view.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/gui.h"

namespace saltmere {

class CameraFollow;
class Windows;

// They draw in general units, once Windows::hudRects has been rebuilt, and add their panels to it.
class ViewSliders {
 public:
  ViewSliders(Windows& windows, CameraFollow& camera) : windows(windows), camera(camera) {}

  void DrawZoomSlider();
  void DrawFrameSlider();

 private:
  struct Knob {
    const char* control;
    // Along which it slides: 0 is x, 1 is y.
    int axis;
    // The pointer's distance from its middle when it was taken.
    float grab = 0;
  };

  // Returns the place, from 0 to 1, to which this event drags the knob.
  std::optional<float> Slide(Knob& knob, const Rect& panel, float t, std::string tip);

  Windows& windows;
  CameraFollow& camera;
  Knob zoomKnob{"SaltmereZoom", 1};
  Knob frameKnob{"SaltmereFrameSize", 0};
};

}  // namespace saltmere

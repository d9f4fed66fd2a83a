// A text that a repaint has drawn, by which a test reads the screen and finds what to click.
#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/rect.h"

namespace saltmere {

struct ShownText {
  std::string text;
  // In screen pixels: as much of the lettering as the clip shows; for a text field, its whole box.
  Rect area;
  Color color;
  // The name of the text control; empty for a label.
  std::string control;
};

}  // namespace saltmere

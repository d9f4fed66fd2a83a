// For a control that reads keys itself, and has only its text to draw.
#pragma once

#include "platform/gui/gui.h"

namespace saltmere::Gui {

// A label that is recorded under the control's name, as a text field is.
void ControlLabel(const Rect& r, std::string_view name, std::string_view text, const TextStyle& style,
                  bool focused);

}  // namespace saltmere::Gui

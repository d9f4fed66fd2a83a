// Turns a frame's input into GUI events and runs the handlers for each, and then for one repaint.
#pragma once

#include <vector>

#include "platform/gui/platform.h"

namespace saltmere {

void DispatchFrame(GuiContext& gui, const Input& input, std::vector<GuiHandler> handlers);
// The repaint alone.
void DispatchRepaint(GuiContext& gui, const Input& input, std::vector<GuiHandler> handlers);

}  // namespace saltmere

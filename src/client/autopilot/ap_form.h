// The sections of the autopilot's window: what to hunt and collect, with what, and for how long.
#pragma once

namespace saltmere {

struct ApRows;
struct AutopilotSettings;

void DrawApForm(ApRows& rows, AutopilotSettings& settings);

}  // namespace saltmere

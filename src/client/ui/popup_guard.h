// A popup is drawn late, so what lies under it would get its clicks first. The guard hides a pointer event
// over last frame's popups until the first popup draws.
#pragma once

#include "platform/core/rect.h"

namespace saltmere::PopupGuard {

// Around the GUI pass.
void Begin();
void End();

// Each popup calls this before it draws anything. A rectangle without width only gives the event back.
void Draw(const Rect& r);
// In the current group's units, as the rectangle above is.
bool Over(Vec2 point);

}  // namespace saltmere::PopupGuard

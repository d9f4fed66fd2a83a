// The window that shows all eight maps. While Windows::teleportPick is set, a click on one teleports there.
#pragma once

#include "platform/core/color.h"

namespace saltmere {

class Session;
class Windows;

// The frames of both maps.
inline constexpr Color MapBrass{0.85f, 0.65f, 0.3f, 1};

// Publishes its rectangle for this event, before the minimap under it looks at the pointer.
void PlaceWorldMap(Windows& windows);
void DrawWorldMap(Session& session);

}  // namespace saltmere

// The ship window's tab of the items that lie in storage instead of on a bar.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class ShipCombat;

// Where a cell shows its item's description, in 11 points.
inline constexpr Vec2 StorageDescSize{188, 108};

void DrawStorageTab(const Rect& body, const ShipCombat& ship);

}  // namespace saltmere

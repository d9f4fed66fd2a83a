// The ship window's tab of the items that lie in storage instead of on a bar.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class ShipCombat;

void DrawStorageTab(const Rect& body, const ShipCombat& ship);

}  // namespace saltmere

// One row of the HUD's lists of ammunition and items, and the tooltip that belongs to it.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class ShipCombat;
struct QuickSlots;

// Both take a quick code.
void DrawListRow(const ShipCombat& ship, const QuickSlots& slots, const Rect& row, int code);
void DrawListProductTip(const ShipCombat& ship, const Rect& anchor, int code);

}  // namespace saltmere

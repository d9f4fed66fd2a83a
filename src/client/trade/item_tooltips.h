// The tooltips of what can be bought or fitted. Each opens beside its anchor and stays on the screen; the
// caller selects the font part.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class ShipCombat;

namespace MarketDB {
struct Product;
}

void DrawProductTooltip(const ShipCombat& ship, const Rect& anchor, const MarketDB::Product& product);
void DrawDesignTooltip(const ShipCombat& ship, const Rect& anchor, int design);
// The count is whatever the caller wants shown.
void DrawCannonTooltip(const ShipCombat& ship, const Rect& anchor, int cannon, int count);
void DrawSailTooltip(const ShipCombat& ship, const Rect& anchor, int sail, int count);
void DrawCrewTooltip(const ShipCombat& ship, const Rect& anchor, int member, int count);

}  // namespace saltmere

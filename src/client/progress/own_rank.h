// The two pages of the ranking tab that are about the player alone.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class ShipCombat;
struct RankView;

// Their tier between its neighbours, their score and their best tier. The view is null until one has come.
void DrawMyRank(const Rect& area, const RankView* view, const ShipCombat& ship);
// The milestones of achievement points.
void DrawBpPanel(const Rect& area, int points);

}  // namespace saltmere

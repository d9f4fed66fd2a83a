// The health bar, name, fleet tag, rank badge and id under each player's ship.
#pragma once

namespace saltmere {

struct SeaViews;

// In the general group, under the rest of the HUD.
void DrawOverheadBars(const SeaViews& sea);

}  // namespace saltmere

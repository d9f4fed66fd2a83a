// What the design panel and the elite tab share: choosing a design, and the tooltip that lies over the tab.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class ShipCombat;
class Session;

// Tells the player at once, before the server has answered.
void ApplyDesignChoice(Session& session, int design);

// Or a note in its place, when the design has none.
void DrawDesignThumb(const Rect& r, int design);

// Asked for while a tab is drawn, and drawn at its end.
struct PendingDesignTip {
  void Draw(const ShipCombat& ship) const;

  // -1 for none.
  int design = -1;
  Rect anchor;
};

}  // namespace saltmere

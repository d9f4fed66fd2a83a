// The middle of the overview: the design in use, or the list from which another is picked.
#pragma once

#include "client/progress/design_choice.h"

namespace saltmere {

class DesignPanel {
 public:
  explicit DesignPanel(Session& session) : session(session) {}

  void ClosePicker() { designPicking = false; }
  void Draw(const Rect& panel, PendingDesignTip& tip);

 private:
  void DrawDesignInUse(const Rect& panel, PendingDesignTip& tip);
  void DrawPicker(const Rect& box, PendingDesignTip& tip);
  void DrawPickerRow(const Rect& row, int design);
  void DrawPickerButtons(const Rect& panel);

  Session& session;
  bool designPicking = false;
  int designPick = 0;
  Vec2 designScroll{};
};

// Always one of the catalogue.
int DesignInUse(const ShipCombat& ship);

}  // namespace saltmere

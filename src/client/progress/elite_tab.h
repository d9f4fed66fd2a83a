// The ship window's tab of elite points, and of the designs that they open.
#pragma once

#include "client/progress/design_choice.h"

namespace saltmere {

class DesignPanel;

class EliteTab {
 public:
  EliteTab(Session& session, DesignPanel& designPanel) : session(session), designPanel(designPanel) {}

  void CloseList() { eliteListOpen = false; }
  void DrawEliteTab(Rect body);

 private:
  void DrawInvitation(const Rect& column);
  void DrawList(const Rect& area, PendingDesignTip& tip);
  void DrawDesignRow(const Rect& row, int design);

  Session& session;
  DesignPanel& designPanel;
  bool eliteListOpen = false;
  Vec2 eliteScroll{};
};

}  // namespace saltmere

// The fleet window: a player without a fleet finds or founds one in it, and a member runs his own.
#pragma once

#include "client/social/fleet_tabs.h"
#include "client/ui/asking.h"
#include "game/social/fleet_protocol.h"

namespace saltmere {

class FleetWindow {
 public:
  explicit FleetWindow(Session& session);
  FleetWindow(const FleetWindow&) = delete;

  void ToggleFleet();
  // Closes the member's profile or rank menu if one is open, else the window.
  void CloseTopmost();
  // In the windows' group and the fonts of "fleet".
  void DrawFleetWindow();

 private:
  static constexpr double RequestPeriod = 3;

  void TakeView(const std::string& json);
  void TakeSearch(const std::string& json);
  // Says whether the close button was pressed.
  bool DrawFrame(const Rect& r);
  void DrawBody(const Rect& r);
  void KeepFromSea(const Rect& r);
  void DrawTabBar(const Rect& header);
  void DrawFleetSidePanel(const Rect& r) const;
  void DrawMemberTab(const Rect& content);

  FleetDesk desk;
  FleetSearchTab search{desk};
  FleetCreateTab create{desk};
  FleetOverviewTab overview{desk};
  FleetDescTab description{desk};
  FleetMembersTab members{desk};
  FleetIslandsTab islands{desk};
  FleetTreasuryTab treasury{desk};
  FleetSettingsTab settings{desk};

  int fleetTab = 0;
  Asking nextFleetReq{RequestPeriod, CmdFleetRequest.bounds.pace};
  // Where a popup was when the player last saw it.
  Rect fleetPopupPrev;
};

}  // namespace saltmere

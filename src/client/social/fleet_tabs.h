// The tabs of the fleet window. Each keeps its own fields while the window is closed.
#pragma once

#include <string>

#include "game/social/fleet_records.h"
#include "platform/core/rect.h"

namespace saltmere {

class Session;

// What the tabs share: the server's last answers, and the scroll positions of their lists.
struct FleetDesk {
  bool FleetIsOfficer() const { return fleetView.myRank >= Fleets::RankOfficer; }

  Session& session;
  Fleets::View fleetView{};
  double fleetViewAt = 0;
  Fleets::SearchResult fleetSearch{};
  bool fleetSearched = false;
  Vec2 fleetScroll{};
  Vec2 fleetLogScroll{};
};

struct FleetLogFilter {
  bool fleetLogDonate = true;
  bool fleetLogSpend = true;
  bool fleetLogMember = true;
};

// Newest first.
void DrawFleetLog(FleetDesk& desk, const Rect& r, const FleetLogFilter& filter);
void DrawFleetApps(FleetDesk& desk, const Rect& content);

class FleetSearchTab {
 public:
  explicit FleetSearchTab(FleetDesk& desk) : desk(desk) {}

  void DrawFleetSearch(const Rect& content);

 private:
  void DrawQuery(const Rect& r);
  void DrawResult(const Rect& row, const Fleets::SearchRow& fleet);

  FleetDesk& desk;
  std::string fleetSearchName;
  std::string fleetSearchTag;
  // The query that the rows answer; the server repeats it after an application.
  std::string fleetLastQName;
  std::string fleetLastQTag;
};

class FleetCreateTab {
 public:
  explicit FleetCreateTab(FleetDesk& desk) : desk(desk) {}

  void DrawFleetCreate(const Rect& content);

 private:
  void DrawNames(const Rect& r);

  FleetDesk& desk;
  std::string fleetNewName;
  std::string fleetNewTag;
  std::string fleetNewDesc;
};

class FleetOverviewTab {
 public:
  explicit FleetOverviewTab(FleetDesk& desk) : desk(desk) {}

  void DrawFleetOverview(const Rect& content);

 private:
  FleetDesk& desk;
  FleetLogFilter filter;
};

class FleetDescTab {
 public:
  explicit FleetDescTab(FleetDesk& desk) : desk(desk) {}

  void DrawFleetDesc(const Rect& content);
  // Takes over the fleet's description, unless an edit is under way.
  void FollowView();

 private:
  FleetDesk& desk;
  std::string fleetDescEdit;
  bool fleetDescDirty = false;
};

class FleetMembersTab {
 public:
  explicit FleetMembersTab(FleetDesk& desk) : desk(desk) {}

  void DrawFleetMembers(const Rect& content);
  // The popups lie over whichever tab is shown.
  void DrawFleetRankMenu();
  void DrawFleetProfile();
  bool PopupOpen() const { return fleetProfileId != 0 || fleetRankMenuId != 0; }
  void ClosePopups() { fleetProfileId = fleetRankMenuId = 0; }

 private:
  void DrawLeaveButton(const Rect& r);
  // `listOrigin` is where the list's content begins in the window.
  void DrawActions(const Rect& cell, const Fleets::MemberView& member, Vec2 listOrigin);
  void DrawKickButton(const Rect& r, int memberId);

  FleetDesk& desk;
  std::string fleetMemberFilter;
  // Until these times a second click confirms.
  double fleetLeaveUntil = -1;
  double fleetKickUntil = -1;
  // Players' ids; 0 for none.
  int fleetKickConfirm = 0;
  int fleetProfileId = 0;
  int fleetRankMenuId = 0;
  Vec2 fleetRankMenuAnchor{};
};

class FleetIslandsTab {
 public:
  explicit FleetIslandsTab(FleetDesk& desk) : desk(desk) {}

  void DrawFleetIslands(const Rect& content);

 private:
  void DrawIslandList(const Rect& r);
  void DrawSlots(const Rect& r, const Fleets::IslandView& island);
  void DrawSlot(const Rect& cell, const Fleets::SlotView& slot);
  void DrawDetails(const Rect& r, const Fleets::IslandView& island);
  void DrawOffer(const Rect& r, const Fleets::SlotView& slot, bool underAttack);
  // The seconds left of its job, counted down between two views.
  double SlotLeft(const Fleets::SlotView& slot) const;

  FleetDesk& desk;
  int fleetIslandSel = -1;
  std::string fleetSlotSel;
};

class FleetTreasuryTab {
 public:
  explicit FleetTreasuryTab(FleetDesk& desk) : desk(desk) {}

  void DrawFleetTreasury(const Rect& content);

 private:
  void DrawDonation(const Rect& r);
  void DrawPayment(const Rect& r);
  void DrawPayee(const Rect& row, const Fleets::MemberView& member);

  FleetDesk& desk;
  int fleetDonateCur = Fleets::DonateGold;
  int fleetDonateAmount = 1000;
  int fleetPayTo = 0;
  int fleetPayAmount = 1000;
  Vec2 fleetPayScroll{};
};

class FleetSettingsTab {
 public:
  explicit FleetSettingsTab(FleetDesk& desk) : desk(desk) {}

  void DrawFleetSettings(const Rect& content);

 private:
  void DrawQuery(const Rect& r);
  void DrawFleets(const Rect& r);
  void DrawOtherFleet(const Rect& row, const Fleets::SearchRow& fleet);
  void DrawFriendlyFire(const Rect& r);

  FleetDesk& desk;
  std::string fleetRelSearch;
  Vec2 fleetAllyScroll{};
  Vec2 fleetEnemyScroll{};
};

}  // namespace saltmere

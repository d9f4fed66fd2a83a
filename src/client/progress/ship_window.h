// The ship window: its frame and tabs, and the crew view that borrows the frame.
#pragma once

#include "client/progress/captain_column.h"
#include "client/progress/customize_page.h"
#include "client/progress/design_panel.h"
#include "client/progress/elite_tab.h"
#include "client/progress/ranking_tab.h"
#include "client/progress/stats_panel.h"

namespace saltmere {

// Crew is a tab without a button of its own.
enum class ShipTab { Overview, Customize, Elite, Storage, Crew, Ranking };

class ShipWindow {
 public:
  explicit ShipWindow(Session& session) : session(session) {}

  void ToggleShipWindow();
  void ToggleCrewWindow();
  bool ShowsCrew() const;
  void DrawShipWindow();

 private:
  void DrawTabs(const Rect& header);
  void DrawPage(const Rect& body);
  void DrawShipOverview(Rect body);

  // Held by reference and passed on to most of the pages, so the session must outlive the window.
  Session& session;
  ShipTab shipTab = ShipTab::Overview;
  // Members are built in this order. `elite` is given `designs` and `customize` is given `stats`,
  // so both must stay below them.
  StatsPanel stats;
  CaptainColumn captain{session};
  DesignPanel designs{session};
  EliteTab elite{session, designs};
  CustomizePage customize{session, stats};
  RankingTab ranking{session};
};

}  // namespace saltmere

// The players' reports, newest first, and what a moderator can do about each.
#pragma once

#include "client/admin/admin_page.h"

namespace saltmere {

class AdminPanel;
struct ChatReport;
struct SocialWindows;

class ReportsPage final : public AdminPage {
 public:
  ReportsPage(AdminPanel& panel, SocialWindows& social) : panel(panel), social(social) {}

  void OnChosen() override;
  void Draw(const Rect& area) override;

 private:
  void DrawButtons(Vec2 corner, const ChatReport& report);

  AdminPanel& panel;
  SocialWindows& social;
  Vec2 adminReportScroll;
};

}  // namespace saltmere

// The scrolling list of the admin panel's pages.
#pragma once

#include <optional>

#include "client/admin/admin_page.h"

namespace saltmere {

bool IsAdminOnly(AdminMode mode);

class AdminSidebar {
 public:
  struct Situation {
    AdminMode current;
    bool isAdmin;
    int unreadReports;
  };

  // Gives the entry that was clicked.
  std::optional<AdminMode> DrawAdminSidebar(const Rect& box, const Situation& situation);

 private:
  std::optional<AdminMode> DrawAdminSidebarItems(float width, const Situation& situation);

  Vec2 adminSideScroll;
  // Of its content in the last event.
  float adminSideH = 800;
};

}  // namespace saltmere

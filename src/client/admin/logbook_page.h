// The loaded player's logbook, newest first, by topic and by the panel's search.
#pragma once

#include <string>
#include <vector>

#include "client/admin/admin_page.h"

namespace saltmere {

class AdminPanel;

class LogbookPage final : public AdminPage {
 public:
  explicit LogbookPage(AdminPanel& panel) : panel(panel) {}

  void Draw(const Rect& area) override;

 private:
  void DrawEntries(const Rect& view, const std::vector<std::string>& logbook);

  AdminPanel& panel;
  int adminLogFilter = 0;
  Vec2 adminLogScroll;
};

}  // namespace saltmere

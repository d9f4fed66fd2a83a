// Giving, taking and choosing the loaded player's ship designs. Each click is saved at once.
#pragma once

#include "client/admin/admin_page.h"

namespace saltmere {

class AdminPanel;

class DesignsPage final : public AdminPage {
 public:
  explicit DesignsPage(AdminPanel& panel) : panel(panel) {}

  void Draw(const Rect& area) override;

 private:
  AdminPanel& panel;
  Vec2 adminDesignScroll;
};

}  // namespace saltmere

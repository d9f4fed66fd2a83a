// Every island's towers: who owns them, their levels, repairs and test volleys.
#pragma once

#include <optional>

#include "client/admin/admin_page.h"
#include "client/ui/asking.h"
#include "game/admin/protocol.h"
#include "game/admin/tower_info.h"

namespace saltmere {

class AdminPanel;

class TowersPage final : public AdminPage {
 public:
  explicit TowersPage(AdminPanel& panel);

  void OnChosen() override { pace.MakeDue(); }
  void Draw(const Rect& area) override;

 private:
  // Gives the y of its last line.
  float DrawMapFilter(const Rect& row);
  void DrawFleetChoice(const Rect& row);
  void DrawOwnerButtons(Vec2 corner);
  void DrawTowers(const Rect& area);
  void DrawTower(const Rect& row, TowerInfo::TowerRow& tower);
  // Null when there is none.
  const TowerInfo::FleetRow* ChosenFleet() const;

  AdminPanel& panel;
  std::optional<TowerInfo> adminTowers;
  Asking pace{RefreshSeconds, CmdAdminTowerInfo.bounds.pace};
  int adminTowerMap = AllMaps;
  // An index into the list of fleets.
  int adminTowerFleet = 0;
  Vec2 adminTowerScroll;
};

}  // namespace saltmere

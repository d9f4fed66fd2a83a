// How many of each kind every map should hold, beside how many it holds now.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/admin/admin_page.h"
#include "client/ui/asking.h"
#include "game/admin/protocol.h"
#include "game/population/population_info.h"

namespace saltmere {

class Session;

class PopulationPage final : public AdminPage {
 public:
  static constexpr int ColumnCount = 4;

  explicit PopulationPage(Session& session);

  void OnChosen() override;
  void Draw(const Rect& area) override;

 private:
  // Replaces what was typed by the chosen map's targets.
  void LoadPopEdit();
  std::string PopAliveText(int kind) const;
  std::string NameOfChoice(int map) const;

  void DrawColumn(const Rect& box, int column);
  void DrawKind(const Rect& row, int kind);
  void DrawButtons(const Rect& row);
  void DrawMapList(const Rect& button);

  Session& session;
  std::optional<PopulationInfo> adminPop;
  int adminPopMap = AllMaps;
  // By kind.
  std::vector<int> adminPopEdit;
  Asking pace{RefreshSeconds, CmdAdminPopInfoQuiet.bounds.pace};
  bool adminPopDropOpen = false;
  std::array<Vec2, ColumnCount> adminPopColScroll{};
};

}  // namespace saltmere

// Every registered player, to be chosen, visited or deleted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/admin/admin_page.h"
#include "game/admin/player_rows.h"

namespace saltmere {

class AdminPanel;

class PlayersPage final : public AdminPage {
 public:
  explicit PlayersPage(AdminPanel& panel);

  void OnChosen() override;
  void Draw(const Rect& area) override;

 private:
  void Filter(std::string search);
  void DrawHeader(const Rect& area);
  void DrawPlayer(const Rect& row, const PlayerRow& player);
  void DrawButtons(const Rect& row, const PlayerRow& player);
  void DrawConfirmation(const Rect& row, int id);

  AdminPanel& panel;
  std::optional<PlayerRowList> adminPlayers;
  // Those that the search leaves; kept, because folding thousands of names at each event would show.
  std::vector<const PlayerRow*> shown;
  std::string shownFor;
  Vec2 adminPlayersScroll;
  // The player whose deletion waits for a yes.
  std::optional<int> adminDeleteAsk;
};

}  // namespace saltmere

// What stands above every page: finding a player, who is loaded, and what can be done about that player.
#pragma once

#include <string>

#include "platform/core/rect.h"

namespace saltmere {

class AdminPanel;
class FlowRow;
class PlayerMenu;
class Session;
struct PlayerAccount;

class PlayerStrip {
 public:
  PlayerStrip(AdminPanel& panel, PlayerMenu& menu);

 private:
  // Gives the y at which it ends.
  float Draw(const Rect& area);
  void DrawLookup(const Rect& row);
  void DrawSearch(const Rect& box);
  void DrawLoadedLine(const Rect& line) const;
  void DrawPunishments(FlowRow& row, const PlayerAccount& account);
  void DrawSwitches(FlowRow& row, const PlayerAccount& account);
  void DrawRoleAndId(FlowRow& row, const PlayerAccount& account);
  void DrawAdminEmailRow(const Rect& row, const PlayerAccount& account);

  AdminPanel& panel;
  Session& session;
  PlayerMenu& menu;
  int adminNewId = 0;
  // The address that is being typed, and the player whom it is for.
  std::string adminEmailText;
  int adminEmailFor = -1;
};

}  // namespace saltmere

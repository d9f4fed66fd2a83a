// The autopilot's daily allowance, of the whole server or of the loaded player.
#pragma once

#include <optional>

#include "client/admin/admin_page.h"

namespace saltmere {

class AdminPanel;
struct PlayerAccount;

class AllowancePage final : public AdminPage {
 public:
  explicit AllowancePage(AdminPanel& panel);

  void OnChosen() override;
  void Draw(const Rect& area) override;

 private:
  struct Duration {
    int hours = 2;
    int minutes = 0;

    // Gives the whole in minutes, a day at most.
    int DrawBoxes(Vec2 corner, const char* hoursId, const char* minutesId);
  };

  void DrawEveryone(const Rect& line);
  void DrawPlayer(const Rect& line, const PlayerAccount& account);
  void DrawUse(const Rect& line, const PlayerAccount& account) const;

  AdminPanel& panel;
  // Whether the loaded player is shown.
  bool adminApTarget = false;
  std::optional<int> adminApServerMin;
  Duration forAll;
  Duration forOne;
};

}  // namespace saltmere

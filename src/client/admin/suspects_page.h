// The players whom the bot watch has flagged.
#pragma once

#include <vector>

#include "client/admin/admin_page.h"
#include "game/account/bot_watch.h"

namespace saltmere {

class AdminPanel;

class SuspectsPage final : public AdminPage {
 public:
  explicit SuspectsPage(AdminPanel& panel);

  void OnChosen() override { pace.MakeDue(); }
  void Draw(const Rect& area) override;

 private:
  void DrawList(const Rect& box);
  void DrawSuspect(const Rect& row, const BotWatch::Suspect& suspect);

  AdminPanel& panel;
  // The latest flag first.
  std::vector<BotWatch::Suspect> adminSuspects;
  Interval pace{RefreshSeconds};
  Vec2 adminSuspectScroll;
};

}  // namespace saltmere

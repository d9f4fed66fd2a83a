// The players whom the bot watch has flagged.
#pragma once

#include <vector>

#include "client/admin/admin_page.h"
#include "client/ui/asking.h"
#include "game/account/bot_watch.h"
#include "game/admin/protocol.h"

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
  Asking pace{RefreshSeconds, CmdAdminSuspects.bounds.pace};
  Vec2 adminSuspectScroll;
};

}  // namespace saltmere

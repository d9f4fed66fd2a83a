// The windows of this floor, as the game screen owns them and the HUD opens and draws them.
#pragma once

#include "client/progress/quest_tracker.h"
#include "client/progress/quest_window.h"
#include "client/progress/ship_window.h"
#include "client/progress/spy_window.h"

namespace saltmere {

struct ProgressWindows {
  explicit ProgressWindows(Session& session)
      : tracker(session), quests(session, tracker), spy(session), ship(session) {}

  QuestTracker tracker;
  QuestWindow quests;
  SpyWindow spy;
  ShipWindow ship;
};

}  // namespace saltmere

// The scene of these windows' tests: one player at their screen.
#pragma once

#include <gmock/gmock.h>

#include "client/app/game_screen.h"
#include "client/progress/progress_windows.h"
#include "client/ui/session.h"
#include "support/client/test_screen.h"

namespace saltmere {

struct Cabin : testing::Test {
  explicit Cabin(WorldOptions options = {}, const ScreenOptions& screen = {})
      : world(std::move(options)), ali(world, "Ali", screen) {}

  ProgressWindows& Progress() {
    ali.GetPlatform();
    return ali.Screen().Progress();
  }
  Windows& Open() { return ali.Screen().GetSession().windows; }

  // The call toggles, so the window must be closed beforehand. The two steps let it appear before
  // its tab is clicked.
  void OpenShip(std::string_view tab = "Genel Görünüm") {
    Progress().ship.ToggleShipWindow();
    ali.Steps(2);
    ali.Click(tab, 0);
  }

  // Declared before the screen, which is built on it and has to be destroyed first.
  TestWorld world;
  TestScreen ali;
};

}  // namespace saltmere

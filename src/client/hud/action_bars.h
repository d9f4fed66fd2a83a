// The foot of the screen: the main bar, the quick bar, the stat bars, the centre button and the open list.
#pragma once

#include "client/hud/bar_fold.h"
#include "client/hud/list_popups.h"
#include "client/hud/lower_floors.h"
#include "client/hud/quick_bar.h"

namespace saltmere {

class ActionBars {
 public:
  explicit ActionBars(const LowerFloors& floors) : quickBar(floors.session), floors(floors) {}

  // Both are in the HUD's group. The folds and the list come later, as they lie over the target box.
  void DrawBars();
  void DrawFoldsAndList();

  QuickBar quickBar;

 private:
  // Where the player's layout puts each part.
  struct Places {
    Rect bar, quick, center, epbar, hpbar, tpbar, bpbar;
  };

  static Places Place();
  void DrawBarFolds();
  void PublishRects() const;

  const LowerFloors& floors;
  Session& session = floors.session;
  ListPopups lists{session, quickBar};
  BarFold mainFold{0};
  BarFold quickFold{1};
  // Of the event in hand.
  Places places;
  HudPointer pointer;
};

}  // namespace saltmere

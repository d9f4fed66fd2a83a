// The spy's window: it follows the player whose id is typed in, for as long as it is open.
#pragma once

#include <string>

#include "platform/core/clock.h"
#include "platform/core/rect.h"

namespace saltmere {

class Session;

class SpyWindow {
 public:
  explicit SpyWindow(Session& session);

  void ToggleSpy();
  void DrawSpyWindow();

 private:
  struct Report {
    bool spyOnline = false;
    std::string spyName;
    std::string spyMap;
    std::string spyCoord;
    std::string spyInfo;
  };

  void DrawSearch(const Rect& row);
  void DrawReport(const Rect& box) const;

  Session& session;
  int spyInputId = 1;
  // 0 for none.
  int spyTrackId = 0;
  Report report;
  Interval spyNextQuery{1};
};

}  // namespace saltmere

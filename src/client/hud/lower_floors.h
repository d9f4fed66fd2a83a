// The views and windows that the HUD opens and draws. The game screen owns them, and they outlive the HUD.
#pragma once

namespace saltmere {

class FleetWindow;
class Session;
struct ProgressWindows;
struct SeaViews;

struct LowerFloors {
  Session& session;
  SeaViews& sea;
  ProgressWindows& progress;
  FleetWindow& fleet;
};

}  // namespace saltmere

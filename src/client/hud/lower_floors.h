// The views and windows that the HUD opens and draws. The game screen owns them, and they outlive the HUD.
#pragma once

namespace saltmere {

class AdminPanel;
class AutopilotWindow;
class Session;
struct ProgressWindows;
struct SeaViews;
struct SocialWindows;
struct TradeWindows;

struct LowerFloors {
  Session& session;
  SeaViews& sea;
  SocialWindows& social;
  TradeWindows& trade;
  ProgressWindows& progress;
  AutopilotWindow& autopilot;
  AdminPanel& admin;
};

}  // namespace saltmere

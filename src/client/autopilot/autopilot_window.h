// The window in which the player instructs the autopilot. The edits are stored and sent only with a start.
#pragma once

#include "client/autopilot/ap_dropdown.h"
#include "game/autopilot/settings.h"

namespace saltmere {

class Session;

class AutopilotWindow {
 public:
  static constexpr const char* ApPrefsKey = "Saltmere.YardimciKaptan";

  explicit AutopilotWindow(Session& session);

  void ToggleApWindow();
  // In the windows' group and the font window "autopilot".
  void DrawAutopilotWindow();

 private:
  void DrawContent(const Rect& area);
  void DrawRepairRow(const Rect& row);
  // Returns whether one of them closes the window.
  bool DrawButtons(const Rect& window);

  Session& session;
  // It belongs to the client, so edits outlast the connection.
  AutopilotSettings& apUi;
  ApDropdown dropdown;
  Vec2 apScroll{};
  float apContentH = 990;
};

}  // namespace saltmere

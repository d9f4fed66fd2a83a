// The window of the player's options and keys. All but the screen's mode and size take effect at once.
#pragma once

#include <string>
#include <vector>

#include "platform/core/rect.h"
#include "platform/gfx/window.h"

namespace saltmere {

class Session;
struct SeaViews;
struct SettingsRows;

class SettingsWindow {
 public:
  SettingsWindow(Session& session, SeaViews& sea) : session(session), sea(sea) {}
  SettingsWindow(const SettingsWindow&) = delete;
  ~SettingsWindow();

  void ToggleSettings();
  // Applies and saves. Closed in any other way, the window drops a chosen screen mode.
  void CloseSettings();

  // In the settings group and the font window "settings".
  void DrawSettingsWindow();

  // As the general tab shows it.
  std::string serverName = "-";

 private:
  enum class Tab { General, Controls, Sound, Graphics };

  void DrawTabs(const Rect& window, float height);
  // Returns whether "OK" was clicked.
  bool DrawFooter(const Rect& footer);
  float ContentHeight(float rowH) const;
  void DrawContent(const Rect& view);
  void CaptureKey();

  // In settings_tabs.cpp.
  void DrawGeneralTab(SettingsRows& rows);
  void DrawWindowLayout(SettingsRows& rows);
  void DrawMenuLayout(SettingsRows& rows);
  void DrawConnection(SettingsRows& rows) const;
  void DrawControlsTab(const SettingsRows& rows);
  static void DrawSoundTab(SettingsRows& rows);
  void DrawGraphicsTab(SettingsRows& rows);
  void DrawDisplay(SettingsRows& rows);
  int ResolutionRows() const;
  // Stores the sizes of the interface that a slider has been showing.
  static void EndScalePreview();

  Session& session;
  SeaViews& sea;
  Tab settingsTab = Tab::General;
  Vec2 settingsScroll{};
  float settingsFps = 0;
  // A phone counts as having one from its first key on.
  bool hasKeyboard = false;
  int pendingMode = 0;
  // 0 is the display's own; otherwise counted from 1 in `resolutions`.
  int pendingRes = 0;
  std::vector<Resolution> resolutions;
};

}  // namespace saltmere

// The interface at sea: the HUD's own pieces, and the GUI pass that draws them and every window in one order.
#pragma once

#include <vector>

#include "client/hud/action_bars.h"
#include "client/hud/lower_floors.h"
#include "client/hud/quitting.h"
#include "client/hud/settings_window.h"
#include "client/hud/top_bar.h"
#include "client/hud/view_sliders.h"
#include "platform/gui/platform.h"

namespace saltmere {

struct Hud {
  static constexpr int PassDepth = -100;
  static constexpr int ToastDepth = -1000;

  explicit Hud(const LowerFloors& floors);
  Hud(const Hud&) = delete;
  ~Hud();

  // Each frame, before the GUI's events.
  void Update();
  std::vector<GuiHandler> Handlers();

  LowerFloors floors;
  Session& session = floors.session;
  ActionBars bars{floors};
  SettingsWindow settings{session, floors.sea};
  Quitting quitting{session};
  TopBar topBar{floors, settings, quitting};
  ViewSliders sliders;

 private:
  // What is drawn later lies on top, but gets the pointer later too; so each layer is masked under those
  // above.
  void GuiPass();
  void DrawHudLayer();
  void DrawHudTip();
  void DrawPanels();
  void DrawWindows();
  void DrawChatCompanions();
  void DrawModalBoxes();
  bool OverModalBox() const;
};

}  // namespace saltmere

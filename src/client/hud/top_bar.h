// The strip across the top of the screen: the wallet, a button for each main window, and the exit.
#pragma once

#include <string>

#include "client/hud/lower_floors.h"
#include "client/hud/wallet.h"
#include "platform/core/color.h"

namespace saltmere {

class Quitting;
class SettingsWindow;

class TopBar {
 public:
  TopBar(const LowerFloors& floors, SettingsWindow& settings, Quitting& quitting)
      : floors(floors), settings(settings), quitting(quitting) {}

  // In general units and the font window "topbar".
  void DrawTopBar();
  // After the windows, which would otherwise hide the tip of a button that opened one below it.
  void DrawTip() const;

 private:
  // `x` is the left edge of the middle panel.
  void DrawMenu(float x);
  void DrawAutopilotButton(const Rect& r);
  void DrawQuestButton(const Rect& r);
  void DrawMarketButton(const Rect& r);
  void DrawChatButton(const Rect& r);
  void DrawExitButton();

  // Shown under the bar while the pointer is over `r` and no window lies between.
  void Tip(const Rect& r, std::string text);

  LowerFloors floors;
  Session& session = floors.session;
  SettingsWindow& settings;
  Quitting& quitting;
  Wallet wallet{session};
  std::string tip;
  float tipCenter = 0;
  bool covered = false;
};

}  // namespace saltmere

// All that a client has while its ship is at sea. It lasts from the ship's arrival to the connection's end.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/platform.h"

namespace saltmere {

class GameData;
class LoginUI;
class NetClient;
class Session;
struct AdminWindows;
struct EconomyWindows;
struct Hud;
struct ProgressWindows;
struct SeaViews;
struct SocialWindows;
struct TradeWindows;

class GameScreen {
 public:
  GameScreen(NetClient& net, GameData& data, LoginUI& login);
  ~GameScreen();

  // In the order of a frame.
  void Update();
  // Particles move first; then what follows the things that the update has moved.
  void LateUpdate();
  // The sea, under the GUI. Left out of a frame that is not rasterised.
  void Render();
  std::vector<GuiHandler> Gui();

  Session& GetSession();
  SeaViews& Sea();
  SocialWindows& Social();
  ProgressWindows& Progress();
  AdminWindows& Admin();
  EconomyWindows& Economy();
  TradeWindows& Trade();
  Hud& GetHud();

 private:
  // The session, and on it one struct for each floor.
  struct Parts;

  std::unique_ptr<Parts> parts;
};

}  // namespace saltmere

#include "client/app/game_screen.h"

#include <utility>

#include "client/login/login_ui.h"
#include "client/sea/sea_views.h"
#include "client/ui/session.h"
#include "game/progress/protocol.h"

namespace saltmere {

// Lower floors first: each is made from those before it, and goes before them.
struct GameScreen::Parts {
  Parts(NetClient& net, GameData& data, LoginUI& login) : login(login), session(net, data) {}

  LoginUI& login;
  Session session;
  SeaViews sea{session};
};

GameScreen::GameScreen(NetClient& net, GameData& data, LoginUI& login)
    : parts(std::make_unique<Parts>(net, data, login)) {
  net.OnCall(TargetRenamedRpc, [&login](const std::string& oldName, const std::string& newName) {
    login.OnRenamed(oldName, newName);
  });
  const std::string welcome = std::exchange(login.handshake.WelcomeMessage, {});
  if (!welcome.empty()) parts->session.ShowToast(welcome);
}

GameScreen::~GameScreen() = default;

void GameScreen::Update() { parts->sea.Update(); }

void GameScreen::LateUpdate() { parts->sea.LateUpdate(); }

void GameScreen::Render() { parts->sea.Render(); }

std::vector<GuiHandler> GameScreen::Gui() { return {parts->sea.Handler()}; }

Session& GameScreen::GetSession() { return parts->session; }

SeaViews& GameScreen::Sea() { return parts->sea; }

}  // namespace saltmere

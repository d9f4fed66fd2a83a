#include "client/app/game_screen.h"

#include "client/login/login_ui.h"

namespace saltmere {

GameScreen::GameScreen(NetClient& net, GameData& data, LoginUI& login) : net(net), data(data), login(login) {}

GameScreen::~GameScreen() = default;

void GameScreen::Update() {}

void GameScreen::LateUpdate() {}

void GameScreen::Render() {}

std::vector<GuiHandler> GameScreen::Gui() { return {}; }

}  // namespace saltmere

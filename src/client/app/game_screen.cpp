/*
 * Builds what the player sees at sea on top of one session and passes the steps of a frame on to
 * it. The constructor ties the connection back to the login window: a rename goes there, and
 * quitting marks the logout before it closes the link. Updating moves the sea before the HUD, and
 * the handlers of both are joined into one list for the GUI.
 */
#include "client/app/game_screen.h"

#include <utility>

#include "client/admin/admin_windows.h"
#include "client/autopilot/autopilot_window.h"
#include "client/ecoedit/economy_windows.h"
#include "client/hud/hud.h"
#include "client/hud/mobile_diagnostics.h"
#include "client/login/login_ui.h"
#include "client/progress/progress_windows.h"
#include "client/sea/sea_views.h"
#include "client/social/social_windows.h"
#include "client/trade/trade_windows.h"
#include "client/ui/session.h"
#include "game/progress/protocol.h"
#include "platform/core/files.h"

namespace saltmere {

// Lower floors first: each is made from those before it, and goes before them.
struct GameScreen::Parts {
  Parts(NetClient& net, GameData& data, LoginUI& login) : login(login), session(net, data) {}

  LoginUI& login;
  Session session;
  SeaViews sea{session};
  SocialWindows social{session};
  TradeWindows trade{session};
  ProgressWindows progress{session};
  AutopilotWindow autopilot{session};
  AdminWindows admin{session, social};
  EconomyWindows economy{admin.panel};
  Hud hud{{session, sea, social, trade, progress, autopilot, admin.panel}};
  // Only in the development mode.
  std::optional<MobileDiagnostics> diagnostics;
};

GameScreen::GameScreen(NetClient& net, GameData& data, LoginUI& login)
    : parts(std::make_unique<Parts>(net, data, login)) {
  // The handler holds the login window by reference, so the window has to live for as long as the
  // connection can still call it.
  net.OnCall(TargetRenamedRpc, [&login](const std::string& oldName, const std::string& newName) {
    login.OnRenamed(oldName, newName);
  });
  // The logout flag goes up before the close, so that whatever reacts to the closing already finds
  // it set.
  parts->hud.quitting.quit.Connect([&login, &net] {
    login.UserLogout = true;
    net.Close();
  });
  if (!login.servers.ConnectedName.empty()) parts->hud.settings.serverName = login.servers.ConnectedName;
  if (Gui::IsDev() && parts->sea.renderer) parts->diagnostics.emplace(parts->sea, UserDataFolder());
  // The exchange leaves an empty text behind, so a screen built later on the same login window
  // doesn't show the same greeting again.
  const std::string welcome = std::exchange(login.handshake.WelcomeMessage, {});
  if (!welcome.empty()) parts->session.ShowToast(welcome);
}

// Defined here, where Parts is complete; the header only declares it, and a unique_ptr can't
// delete an incomplete type.
GameScreen::~GameScreen() = default;

void GameScreen::Update() {
  parts->sea.Update();
  parts->hud.Update();
  if (parts->diagnostics) parts->diagnostics->Update();
}

void GameScreen::LateUpdate() { parts->sea.LateUpdate(); }

void GameScreen::Render() { parts->sea.Render(); }

// The HUD's handlers stand first in the list and the sea's follow them in their own order.
std::vector<GuiHandler> GameScreen::Gui() {
  std::vector<GuiHandler> handlers = parts->hud.Handlers();
  for (GuiHandler& handler : parts->sea.Handlers()) handlers.push_back(std::move(handler));
  return handlers;
}

Session& GameScreen::GetSession() { return parts->session; }

SeaViews& GameScreen::Sea() { return parts->sea; }

SocialWindows& GameScreen::Social() { return parts->social; }

ProgressWindows& GameScreen::Progress() { return parts->progress; }

AdminWindows& GameScreen::Admin() { return parts->admin; }

EconomyWindows& GameScreen::Economy() { return parts->economy; }
TradeWindows& GameScreen::Trade() { return parts->trade; }

Hud& GameScreen::GetHud() { return parts->hud; }

}  // namespace saltmere

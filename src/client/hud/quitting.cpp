/*
 * Runs the countdown to leaving, with quitAt as its whole state: empty means that none is running.
 * The exit button sends a request, and the server's answer sets the deadline; a hit on the own
 * ship, a press on the sea or the button again clears it. Update has to run each frame to notice
 * the press and the deadline.
 */
#include "client/hud/quitting.h"

#include "client/ui/session.h"
#include "client/ui/touch_input.h"
#include "client/ui/ui.h"
#include "game/autopilot/protocol.h"
#include "game/data/ship_rules.h"
#include "game/ship/player_target.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

std::optional<Vec2> PressOfThisFrame() {
  if (TouchInput::Active()) return TouchInput::Tap();
  const Input& input = Gui::GetInput();
  if (input.ButtonDown(LeftButton)) return input.MousePosition();
  return std::nullopt;
}

}  // namespace

Quitting::Quitting(Session& session) : session(session) {
  // The handlers capture this object's address, so it must stay where it is for as long as they
  // can be called.
  session.net.OnCall(TargetBeginQuit, [this] { StartQuitCountdown(); });
  session.net.OnCall(TargetQuitGameRpc, [this] { QuitGame(); });
  session.net.OnCallOn<PlayerTarget>(RpcShipHit, [this, &session](const PlayerTarget& hit, auto...) {
    if (&hit.combat != &session.ship || !quitAt) return;
    quitAt.reset();
    session.ShowToast("Saldırıya uğradın, çıkış iptal edildi!");
  });
}

void Quitting::Update() {
  if (quitAt) CheckQuitCancel();
  // quitAt is tested again because the line above may have cleared it. Remaining gives 0 without a
  // countdown, so a cancelled one would otherwise quit at once. With this order a press in the
  // last frame still cancels.
  if (quitAt && Remaining() <= 0) QuitGame();
}

void Quitting::RequestOrCancel() {
  if (quitAt) return CancelQuit();
  session.Send(CmdRequestQuit);
}

void Quitting::CancelQuit() {
  if (!quitAt) return;
  quitAt.reset();
  session.ShowToast("Çıkış iptal edildi");
}

float Quitting::QuitDelay() const { return session.ship.IsVip() ? QuitDelayVip : QuitDelayNormal; }

double Quitting::Remaining() const { return quitAt ? *quitAt - Gui::Time() : 0; }

void Quitting::StartQuitCountdown() {
  Windows& windows = session.windows;
  windows.shipWindowOpen = windows.settingsOpen = windows.marketOpen = windows.cartOpen = false;
  windows.questWindowOpen = windows.apWindowOpen = windows.adminOpen = windows.worldMapOpen = false;
  windows.SetCapturingKey(-1);
  windows.openCategory = -1;
  Gui::ClearFocus();
  quitAt = Gui::Time() + QuitDelay();
}

void Quitting::CheckQuitCancel() {
  const auto press = PressOfThisFrame();
  // The press is in screen pixels and IsOverUI is asked in general units: at a scale of 2, a press
  // at 800 is tested at 400.
  if (press && !session.windows.IsOverUI(*press / UiScale::SOf(UiGroup::General))) CancelQuit();
}

void Quitting::QuitGame() {
  // Cleared before the signal, so the next Update does not quit a second time.
  quitAt.reset();
  Gui::ClearFocus();
  quit();
}

}  // namespace saltmere

/*
 * Places and paints the update banner anew on each call, from the state that GameUpdater holds.
 * The banner keeps nothing itself: its one action is to call CheckAndUpdate, and what follows
 * shows through the updater's state.
 */
#include "client/login/update_banner.h"

#include <fmt/core.h>

#include "client/login/login_look.h"
#include "client/login/update/game_updater.h"
#include "game/account/game_version.h"

namespace saltmere {
namespace {

using namespace LoginLook;

void DrawProgress(const Rect& r, float progress) {
  UiDraw::Rect(r, {0.05f, 0.03f, 0.02f});
  Rect done = r.Inset(2);
  done.width *= progress;
  UiDraw::Rect(done, {0.2f, 0.65f, 0.25f});
  Frame(r, 2);
  BoldText(r, fmt::format("%{}", RoundToInt(progress * 100)), 15, White);
}

}  // namespace

// A screen 1000 wide gives a banner of 520 at x 240. With the window at 300 the top is 138, which
// leaves 12 below the banner's 150; with the window at 100 it stops at 6.
Rect PlaceUpdateBanner(float screenWidth, float windowTop) {
  const float width = std::min(screenWidth - 20, 520.0f);
  return {(screenWidth - width) / 2, std::max(windowTop - 162, 6.0f), width, 150};
}

void DrawUpdateBanner(const Rect& r, GameUpdater& updater, int serverVersion) {
  const UpdateState& state = updater.State();
  const auto line = [&](float top, float height) { return Rect{r.x, r.y + top, r.width, height}; };

  UiDraw::Rect(r.Moved(5, 5), Black.WithAlpha(0.5f));
  UiDraw::Rect(r, {0.45f, 0.08f, 0.05f, 0.97f});
  UiDraw::Border(r, 3, {1, 0.8f, 0.3f, 0.6f + 0.4f * Gui::Pulse(3)});
  BoldText(line(8, 26), "YENİ SÜRÜM MEVCUT!", 20, {1, 0.88f, 0.45f});
  Text(line(36, 20),
       updater.Supported() ? "Güncelle'ye bas: yeni sürüm indirilir, oyun kapanıp yeniden açılır."
                           : "Lütfen oyunun yeni sürümünü yükleyin, sonra tekrar giriş yapın.",
       13, White);
  Text(line(56, 20),
       fmt::format("Sende: Sürüm {}   •   Yeni: Sürüm {}", GameVersion::Format(updater.BuildNumber()),
                   GameVersion::Format(std::max(state.RemoteVersion, serverVersion))),
       12, {1, 0.85f, 0.6f});

  const Rect button{r.Center().x - 110, r.y + 82, 220, 36};
  // The bar takes the button's place, so a running download offers nothing to press.
  if (state.Downloading) {
    DrawProgress(button, state.Progress);
  } else if (FormButton(button, state.Busy ? "Lütfen bekle..." : "GÜNCELLE", !state.Busy, GreenC, 17)) {
    updater.CheckAndUpdate();
  }
  Text(line(122, 20).Inset(6, 0), state.Status, 12,
       state.StatusIsError ? Color{1, 0.55f, 0.45f} : Color{1, 0.9f, 0.7f});
}

}  // namespace saltmere

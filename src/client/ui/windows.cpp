/*
 * Keeps track of which windows are open, fits a window between the parts of the HUD, and says
 * whether a point belongs to the interface. Opening and closing by code goes through SetOpen,
 * which also ends what depends on the window. The tests for a point start in general units and
 * convert it to a group's units wherever the rectangles are kept in those.
 */
#include "client/ui/windows.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client/ui/game_settings.h"
#include "client/ui/key_bindings.h"
#include "client/ui/map_grid.h"
#include "client/ui/ui_layout.h"
#include "client/ui/ui_scale.h"
#include "platform/gui/gui.h"

namespace saltmere {
namespace {

// A window without a row here cannot be opened by its code, and is neither closed with the others
// nor found by IsOpen.
constexpr auto OpenFlags = std::to_array<std::pair<WindowCode, bool Windows::*>>({
    {WindowCode::Market, &Windows::marketOpen},
    {WindowCode::Ship, &Windows::shipWindowOpen},
    {WindowCode::Quests, &Windows::questWindowOpen},
    {WindowCode::Autopilot, &Windows::apWindowOpen},
    {WindowCode::Admin, &Windows::adminOpen},
    {WindowCode::Settings, &Windows::settingsOpen},
    {WindowCode::WorldMap, &Windows::worldMapOpen},
    {WindowCode::Report, &Windows::reportOpen},
    {WindowCode::PmViewer, &Windows::pmViewOpen},
    {WindowCode::Spy, &Windows::spyOpen},
    {WindowCode::Mojo, &Windows::mojoOpen},
    {WindowCode::Fleet, &Windows::fleetOpen},
    {WindowCode::LoginBonus, &Windows::loginBonusOpen},
});

void SetOpen(Windows& windows, WindowCode which, bool open) {
  for (const auto& [code, flag] : OpenFlags) {
    if (code == which) windows.*flag = open;
  }
  if (which == WindowCode::Market && !open) windows.cartOpen = false;
  // Without this, the capture of a key would outlast the window in which it was started.
  if (which == WindowCode::Settings && !open) windows.SetCapturingKey(-1);
}

bool IsListPopup(const Rect& part, const Rect& head) {
  // Matches the head itself or a list that starts right at its bottom: for a head at (10, 100)
  // that is 20 high, a part at (10, 120). The comparison is exact, so both must come from the same
  // numbers. An empty head matches nothing.
  return !head.Empty() && part.x == head.x && (part.y == head.y || part.y == head.Bottom());
}

}  // namespace

// First lifts the bottom edge above the HUD, then moves the top up by as much and lowers it again
// below whatever is in the way. With a margin of 10, a window from 100 to 600 over a part at 550
// gets its bottom at 540 and its top at 40; a part that ends at 60 then pushes the top to 70,
// which leaves a height of 470.
Rect Windows::ClearOfHud(const Rect& window, float margin, float least,
                         const std::vector<Rect>& above) const {
  const auto across = [&window](const Rect& part) {
    return part.x < window.Right() && part.Right() > window.x;
  };
  std::vector<Rect> hud;
  for (const Rect& part : hudRects) {
    if (!IsListPopup(part, popupHeadRect)) hud.push_back(UiScale::ToGeneral(part, UiGroup::Hud));
  }
  float bottom = window.Bottom();
  for (const Rect& part : hud) {
    if (across(part) && part.Bottom() > window.y) bottom = std::min(bottom, part.y - margin);
  }
  // An untouched bottom means that nothing was in the way, and `above` is not looked at.
  if (bottom == window.Bottom()) return window;
  float top = bottom - window.height;
  hud.insert(hud.end(), above.begin(), above.end());
  for (const Rect& part : hud) {
    if (across(part) && part.Bottom() > top && part.Bottom() < bottom) top = part.Bottom() + margin;
  }
  // `least` wins over the parts above: if too little room is left, the window overlaps them rather
  // than shrink further.
  top = std::min(top, bottom - least);
  return {window.x, top, window.width, bottom - top};
}

bool Windows::IsOpen(WindowCode code) const {
  return std::any_of(OpenFlags.begin(), OpenFlags.end(),
                     [&](const auto& row) { return row.first == code && this->*row.second; });
}

void Windows::CloseOtherWindows(WindowCode keep) {
  for (const auto& [code, flag] : OpenFlags) {
    if (code != keep) SetOpen(*this, code, false);
  }
  // Otherwise a text field of a window that has just closed could go on taking the keys.
  Gui::ClearFocus();
}

void Windows::Open(WindowCode code) {
  SetOpen(*this, code, true);
  CloseOtherWindows(code);
}

bool Windows::Toggle(WindowCode code) {
  if (IsOpen(code)) {
    SetOpen(*this, code, false);
  } else {
    Open(code);
  }
  return IsOpen(code);
}

bool Windows::AnyWindowOpen() const {
  // These three have no code in the table, so CloseOtherWindows leaves them alone, yet they count
  // as open here.
  return couponOpen || chatHover || trackerHover ||
         std::any_of(OpenFlags.begin(), OpenFlags.end(), [&](const auto& row) { return this->*row.second; });
}

void Windows::UpdateFocus() {
  const bool orphaned =
      Gui::IsRepaint() && !AnyWindowOpen() && !chatWantFocus && !Gui::FocusedName().starts_with("chat");
  // The exchange stands first so that a request is used up even when the focus is orphaned as
  // well; the other way round it would linger and blur a later field.
  if (std::exchange(blurRequested, false) || orphaned) Gui::ClearFocus();
  kbFocusCached = Gui::AnyFocus();
}

void Windows::SetCapturingKey(int action) {
  capturingKey = action;
  KeyBindings::SetCapturing(action >= 0);
}

bool Windows::IsOverUI(Vec2 pointFromBottom) const {
  if (UiLayout::Editing() || quickDragActive) return true;
  // Flips y: on a screen 600 units high, 50 from the bottom becomes 550. The general scale is
  // named outright because S() would follow whichever group is current during the pass.
  const Vec2 point{pointFromBottom.x,
                   Gui::ScreenSize().y / UiScale::SOf(UiGroup::General) - pointFromBottom.y};
  return OverHud(point) || OverOpenWindow(point) || MapGrid::OverStrip(point, framedView) ||
         OutsideFramedView(point) ||
         AnyContains(
             std::array{portalRect, topBarRect, targetBoxRect, apPanelRect, exitBtnRect, adminBtnRect},
             point);
}

bool Windows::OverHud(Vec2 point) const {
  return AnyContains(hudRects, UiScale::ToGroup(point, UiGroup::Hud));
}

bool Windows::OverOpenWindow(Vec2 point) const {
  return OverMainWindow(point) || worldWindowRect.Contains(UiScale::ToGroup(point, UiGroup::Windows)) ||
         AnyContains(std::array{quitBoxRect, teleportBoxRect, sunkRect, walletDropRect}, point) ||
         OverChatLayer(point);
}

bool Windows::OverMainWindow(Vec2 point) const {
  const std::array mainWindows{questWindowRect, marketWindowRect, shipWindowRect, apWindowRect,
                               adminRect,       spyRect,          mojoRect,       mojoDropRect,
                               fleetRect,       fleetPopupRect,   loginBonusRect};
  // The settings window is converted apart from the others, since a frozen percentage can give it
  // a different scale from theirs.
  return AnyContains(mainWindows, UiScale::ToGroup(point, UiGroup::Windows)) ||
         settingsRect.Contains(UiScale::ToGroup(point, UiGroup::Settings));
}

bool Windows::OverChatLayer(Vec2 point) const {
  return AnyContains(std::array{chatRect, trackerRect}, point) || OverChatCompanions(point);
}

bool Windows::OverChatCompanions(Vec2 point) const {
  // The language list and the clip box count only while their flags are set, so a rectangle kept
  // from an earlier showing blocks nothing.
  return AnyContains(std::array{noticeRect, ctxRect, reportRect, pmViewRect}, point) ||
         (chatLangOpen && chatLangListRect.Contains(point)) ||
         (clip.clipOpen && clip.clipRect.Contains(point));
}

void Windows::ShowToast(std::string text) {
  // With toasts turned off the text is dropped, not kept for later.
  if (GameSettings::Toasts()) toasts.push_back({std::move(text), Gui::Time()});
}

// There is one slot, so a later call replaces both the text and the anchor of an earlier one.
void Windows::SetHudTip(std::string text, const Rect& anchor) {
  hudTip = std::move(text);
  hudTipAnchor = anchor;
}

}  // namespace saltmere

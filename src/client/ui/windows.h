// What the pieces of one game session's interface know of each other: which are open, where each was drawn
// in the last GUI event, and whether a point belongs to them or to the sea.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/ui/clip_menu.h"
#include "platform/core/rect.h"

namespace saltmere {

// The main windows, of which one is open at a time.
enum class WindowCode {
  None,
  Market,
  Ship,
  Quests,
  Autopilot,
  Admin,
  Settings,
  WorldMap,
  Report,
  PmViewer,
  Spy,
  Mojo,
  Fleet,
  LoginBonus
};

struct Toast {
  std::string text;
  double time = 0;
};

class Windows {
 public:
  bool IsOpen(WindowCode code) const;
  // Drops the keyboard focus too. It only clears flags: no window's own way of closing runs.
  void CloseOtherWindows(WindowCode keep);
  // Opens it and closes the others.
  void Open(WindowCode code);
  // Returns whether it is open now.
  bool Toggle(WindowCode code);
  // Also while the pointer is over the chat or the quest tracker.
  bool AnyWindowOpen() const;

  // Takes the keyboard focus from every text field in the next GUI event.
  void RequestBlur() { blurRequested = true; }
  // At the start of the GUI pass: drops a focus that no open window can own.
  void UpdateFocus();
  // A text field had the focus in the last GUI event, so the hot keys are off.
  bool IsTyping() const { return kbFocusCached; }
  // The GameAction that waits for a new key, or -1. KeyBindings::Capturing follows it.
  int CapturingKey() const { return capturingKey; }
  void SetCapturingKey(int action);

  // All points are in general units. This one alone has y from the bottom of the screen.
  bool IsOverUI(Vec2 pointFromBottom) const;
  bool OverHud(Vec2 point) const;
  bool OverOpenWindow(Vec2 point) const;
  // The main windows and the settings window, which lie over the chat and the quest tracker: a window that
  // opens by itself, as the day's bonus does, must not open under them.
  bool OverMainWindow(Vec2 point) const;
  // The chat, the quest tracker and the chat's companions.
  bool OverChatLayer(Vec2 point) const;
  // The notice window and the chat's own side windows and menus, which lie over the main windows.
  bool OverChatCompanions(Vec2 point) const;
  // In general units. A window at its default place that would reach down to the HUD stands on the HUD
  // instead, and gives up height, down to `least`, to stay below what lies above it: the HUD and `above`.
  // The list that opens over the bars, and its head, come and go, so they move nothing.
  Rect ClearOfHud(const Rect& window, float margin, float least, const std::vector<Rect>& above = {}) const;
  bool OutsideFramedView(Vec2 point) const { return framedView && !framedView->Contains(point); }

  // Dropped when the player has turned screen notices off.
  void ShowToast(std::string text);
  // The anchor is in general units; the last tip of an event is the one shown.
  void SetHudTip(std::string text, const Rect& anchor);

  bool marketOpen = false;
  bool cartOpen = false;
  bool shipWindowOpen = false;
  bool questWindowOpen = false;
  bool apWindowOpen = false;
  bool adminOpen = false;
  bool settingsOpen = false;
  bool worldMapOpen = false;
  // The world map is open for choosing where to teleport.
  bool teleportPick = false;
  bool reportOpen = false;
  bool pmViewOpen = false;
  bool spyOpen = false;
  bool mojoOpen = false;
  bool fleetOpen = false;
  bool loginBonusOpen = false;

  // It stands in place of the market window.
  bool couponOpen = false;
  bool chatLangOpen = false;
  bool chatWantFocus = false;
  bool chatHover = false;
  bool trackerHover = false;
  bool quickDragActive = false;
  // The HUD's open list, or -1.
  int openCategory = -1;

  // Each drawer writes its rectangle in every GUI event, and an empty one when it draws nothing.
  // In the units of the windows' group:
  Rect questWindowRect;
  Rect marketWindowRect;
  Rect shipWindowRect;
  Rect apWindowRect;
  Rect adminRect;
  Rect worldWindowRect;
  Rect spyRect;
  Rect mojoRect;
  Rect mojoDropRect;
  Rect fleetRect;
  Rect fleetPopupRect;
  Rect loginBonusRect;
  // In the settings window's:
  Rect settingsRect;
  // In the HUD's:
  std::vector<Rect> hudRects;
  Rect popupHeadRect;
  // In general units:
  Rect quitBoxRect;
  Rect teleportBoxRect;
  Rect sunkRect;
  Rect ctxRect;
  Rect reportRect;
  Rect pmViewRect;
  Rect chatRect;
  Rect noticeRect;
  Rect trackerRect;
  Rect walletDropRect;
  Rect portalRect;
  Rect topBarRect;
  Rect targetBoxRect;
  Rect apPanelRect;
  Rect exitBtnRect;
  Rect adminBtnRect;
  Rect chatLangListRect;
  // Where the sea is shown while the framed view is on.
  std::optional<Rect> framedView;

  // Empty for none.
  std::string hudTip;
  Rect hudTipAnchor;
  // Oldest first; their drawer removes the expired ones.
  std::vector<Toast> toasts;
  ClipMenu clip;

 private:
  bool blurRequested = false;
  bool kbFocusCached = false;
  int capturingKey = -1;
};

}  // namespace saltmere

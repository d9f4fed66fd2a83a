// The row of quick slots over the main bar, its lock, and the dragging of codes into, between and out of
// slots. All is in the HUD's units.
#pragma once

#include "client/hud/hud_widgets.h"
#include "client/hud/quick_codes.h"
#include "client/hud/quick_slots.h"

namespace saltmere {

class QuickBar {
 public:
  static constexpr float QuickLockW = 34;
  static constexpr float QuickLockGap = 6;
  static constexpr float WidthWithLock = SlotBar::Width + QuickLockGap + QuickLockW;
  // The source of a press that began on a row of a list.
  static constexpr int FromList = -1;

  explicit QuickBar(Session& session) : session(session) {}

  // Before anything can mask or use the event, so that a release anywhere ends the press.
  void HandleQuickDrag();
  void DrawQuickBar(const Rect& bar, HudPointer& pointer);
  // In place of drawing: a folded bar takes no presses and no drops.
  void Hide() { quickRects = {}; }
  void DrawQuickDragGhost() const;

  void BeginQuickPending(int code, int from);
  bool Pressing() const { return quickPending >= 0 || quickPendingFrom >= 0; }

  QuickSlots slots;

 private:
  void DrawSlot(int slot, HudPointer& pointer) const;
  void DrawLock(const Rect& quickLockRect, HudPointer& pointer);
  int SlotAt(Vec2 point) const;
  void Release();
  void Drop(int code, int from, int to);

  Session& session;
  std::array<Rect, QuickCount> quickRects{};
  int quickPending = NoQuick;
  int quickPendingFrom = FromList;
  Vec2 quickPressPos{};
};

}  // namespace saltmere

/*
 * Draws the quick slots and their lock, and turns a press into either a use or a drag. A press on
 * a slot, or one that a list reports through BeginQuickPending, is remembered as a code and its
 * source. HandleQuickDrag then watches that press: enough movement makes it a drag, and the
 * release ends in UseQuick or in Drop. The drag flag lives in the session's windows, while the
 * slot rectangles are kept from the last drawing, so hit tests answer for the bar as it was last
 * drawn.
 */
#include "client/hud/quick_bar.h"

#include <utility>

#include "client/ui/session.h"
#include "client/ui/ui.h"

namespace saltmere {
namespace {

// A press that moves no further is a tap.
constexpr float DragDistance = 10;
constexpr float GhostSize = 44;
constexpr Color DropHint{0.4f, 1, 0.4f, 0.25f};

void DrawContent(const ShipCombat& ship, const Rect& r, int code) {
  DrawIcon(r.Moved(0, -2), QuickIcon(code), 5);
  const int stock = QuickStock(ship, code);
  // The count is coloured by whether it suffices: one piece for an item, one shot's worth for
  // ammunition. The floor of 1 keeps a stock of 0 from counting as enough when PerShot gives 0.
  const int need = IsQuickItem(code) ? 1 : std::max(1, ship.PerShot(code));
  DrawStockCount({r.x + 2, r.y + 42, 54, 15}, stock, StockColor(stock, need), Anchor::LowerCenter);
}

std::string SlotTip(const GameData& data, int slot, int code) {
  if (code == NoQuick) return "Boş slot";
  return fmt::format("{}  [{}]  •  {}", QuickName(data, code), QuickSlots::QuickKeyName(slot),
                     QuickDesc(data, code));
}

}  // namespace

void QuickBar::DrawQuickBar(const Rect& bar, HudPointer& pointer) {
  UiDraw::Panel(bar, Wood, 2, Gold);
  for (int slot = 0; slot < QuickCount; ++slot) {
    // The rectangle is stored before the slot is drawn because DrawSlot and SlotAt both read it
    // from the array.
    quickRects[slot] = SlotBar::SlotRect(bar, slot);
    DrawSlot(slot, pointer);
  }
  DrawLock({bar.Right() + QuickLockGap, bar.Center().y - QuickLockW / 2, QuickLockW, QuickLockW}, pointer);

  const int pressed = SlotAt(pointer.mouse);
  if (!Gui::Event().IsPress() || pointer.overPopup || pressed < 0) return;
  // An empty slot can be pressed as well: the code is then NoQuick, but the source keeps Pressing
  // true until the release, which uses nothing.
  BeginQuickPending(slots.quick[pressed], pressed);
  Gui::Event().Use();
}

void QuickBar::DrawSlot(int slot, HudPointer& pointer) const {
  const Rect& r = quickRects[slot];
  const int code = slots.quick[slot];
  const bool active = QuickActive(session.ship, code);
  const bool dragging = session.windows.quickDragActive;

  UiDraw::Rect(r, WoodDark);
  if (active) {
    UiDraw::Rect(r, IsQuickItem(code) ? ItemOnFill : SelectedFill);
  } else if (pointer.Over(r)) {
    UiDraw::Rect(r, HoverFill);
  }
  if (dragging && !slots.quickLocked && r.Contains(pointer.mouse)) UiDraw::Rect(r, DropHint);
  // While a slot's content is being dragged the slot is drawn empty, as the ghost at the pointer
  // shows the icon.
  if (code != NoQuick && !(dragging && quickPendingFrom == slot)) DrawContent(session.ship, r, code);
  UiDraw::Border(r, active ? 2 : 1, active ? SelectedFrame : White.WithAlpha(0.15f));
  UiDraw::LabelP("key", {r.x, r.y + 1, 55, 13}, QuickSlots::QuickKeyName(slot), 10, HudAmber,
                 Anchor::UpperRight);
  if (pointer.Over(r) && !dragging) pointer.OfferTip(r, SlotTip(session.data, slot, code));
}

void QuickBar::DrawLock(const Rect& quickLockRect, HudPointer& pointer) {
  const Rect& r = quickLockRect;
  // A reference, so the flip below changes the stored state that SaveQuick then writes.
  bool& locked = slots.quickLocked;
  UiDraw::Rect(r, Wood);
  if (r.Contains(pointer.mouse)) UiDraw::Rect(r, White.WithAlpha(0.1f));
  UiDraw::Border(r, locked ? 2 : 1, Gold);
  DrawPadlock(r.Inset(4), locked);
  if (pointer.Over(r)) {
    pointer.OfferTip(
        r, locked ? "Slotlar kilitli  •  tıkla, kilidi aç" : "Slotları kilitle (eşya konamaz / silinemez)");
  }
  if (!pointer.Clicked(r)) return;
  locked = !locked;
  slots.SaveQuick();
  session.ShowToast(locked ? "Hızlı slotlar kilitlendi" : "Hızlı slotların kilidi açıldı");
}

int QuickBar::SlotAt(Vec2 point) const {
  for (int slot = 0; slot < QuickCount; ++slot) {
    if (quickRects[slot].Contains(point)) return slot;
  }
  return -1;
}

void QuickBar::BeginQuickPending(int code, int from) {
  quickPending = code;
  quickPendingFrom = from;
  quickPressPos = Gui::Mouse();
  session.windows.quickDragActive = false;
}

void QuickBar::HandleQuickDrag() {
  if (!Pressing()) return;
  GuiEvent& event = Gui::Event();
  if (event.rawType == EventType::MouseUp) return Release();
  if (event.type != EventType::MouseDrag) return;

  bool& dragging = session.windows.quickDragActive;
  const Vec2 moved = Gui::Mouse() - quickPressPos;
  // The distance must exceed 10: a move by (6, 8) is exactly 10 and still a tap, one by (8, 8) is
  // about 11.3 and a drag. Once set, the flag survives a return to the start. Under the lock no
  // drag begins, so the release uses the slot.
  if (quickPending != NoQuick && !slots.quickLocked && std::hypot(moved.x, moved.y) > DragDistance)
    dragging = true;
  if (dragging) event.Use();
}

void QuickBar::Release() {
  // The press is cleared before anything is done with it, so each way out below leaves no press
  // pending.
  const int code = std::exchange(quickPending, NoQuick);
  const int from = std::exchange(quickPendingFrom, FromList);
  if (!std::exchange(session.windows.quickDragActive, false)) {
    UseQuick(session, code);
    if (from == FromList && !IsQuickItem(code)) session.windows.openCategory = -1;
  } else if (!slots.quickLocked) {
    Drop(code, from, SlotAt(Gui::Mouse()));
    slots.SaveQuick();
    Gui::Event().Use();
  }
}

// Slot to slot swaps the two, and a drop on the slot it came from changes nothing. Slot to
// elsewhere empties the slot. List to slot overwrites what was there, and list to elsewhere has no
// effect.
void QuickBar::Drop(int code, int from, int to) {
  if (from != FromList && to >= 0) {
    std::swap(slots.quick[from], slots.quick[to]);
  } else if (from != FromList) {
    slots.quick[from] = NoQuick;
    session.ShowToast(fmt::format("Slot {} boşaltıldı", QuickSlots::QuickKeyName(from)));
  } else if (to >= 0) {
    slots.quick[to] = code;
    session.ShowToast(
        fmt::format("{} → slot {}", QuickName(session.data, code), QuickSlots::QuickKeyName(to)));
    session.windows.openCategory = -1;
  }
}

void QuickBar::DrawQuickDragGhost() const {
  if (!session.windows.quickDragActive || quickPending == NoQuick) return;
  const Rect r = Rect::Centered(Gui::Mouse(), GhostSize, GhostSize);
  DrawIcon(r, QuickIcon(quickPending), 0, 0.85f);
  UiDraw::Border(r, 1, Gold);
}

}  // namespace saltmere

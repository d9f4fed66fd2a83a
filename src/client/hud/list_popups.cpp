/*
 * Shows the list of the category that the session has open, one row for each choice.
 * PlaceListPopup must run first in each event: it takes over the category and sets the body, on
 * which the hit tests, rows and header all depend. An empty body means that no list is open.
 * Pressing a row hands its code to the quick bar, which carries on from there. Dragging the header
 * changes an offset kept for each list in the preferences, and the next placing applies it.
 */
#include "client/hud/list_popups.h"

#include "client/hud/list_rows.h"
#include "client/hud/main_bar.h"
#include "client/hud/quick_bar.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "platform/core/preferences.h"

namespace saltmere {
namespace {

constexpr float RowW = 250;
constexpr float ItemRowW = 320;
constexpr float RowH = 46;
constexpr float Margin = 4;
constexpr float GapOverBar = 8;
constexpr float ListHeadH = 24;
constexpr double ListTipDelay = 0.5;
constexpr Color ItemsFrame{0.5f, 0.75f, 1, 1};

std::string OffsetPref(int list, char axis) { return fmt::format("Saltmere.Liste{}.{}", list, axis); }
std::string LockPref(int list) { return fmt::format("Saltmere.ListeKilit{}", list); }

}  // namespace

ListPopups::ListPopups(Session& session, QuickBar& quickBar) : session(session), quickBar(quickBar) {
  LoadListLayout();
}

void ListPopups::LoadListLayout() {
  const Preferences& prefs = Gui::Prefs();
  for (int list = 0; list < Count(layouts); ++list) {
    layouts[list] = {{prefs.GetFloat(OffsetPref(list, 'x')), prefs.GetFloat(OffsetPref(list, 'y'))},
                     prefs.GetInt(LockPref(list)) == 1};
  }
}

void ListPopups::PlaceListPopup(const Rect& mainBar, float quickBarTop) {
  category = session.windows.openCategory;
  // Emptied before anything else, so that with no valid category nothing of an earlier list can
  // still be hit.
  body = session.windows.popupHeadRect = {};
  if (!HasIndex(layouts, category)) return;

  // Five rows make a list 238 high: five times 46, and a margin of 4 at either end.
  const Vec2 size{category == ItemCategory ? ItemRowW : RowW, RowH * RowCount() + 2 * Margin};
  anchorSlot = SlotBar::SlotRect(mainBar, CategorySlot(category));
  listDefPos = {anchorSlot.x, quickBarTop - GapOverBar - size.y};
  // Only the offset from the default is stored, so a moved list still follows its slot and the
  // quick bar when they move.
  const Vec2 wanted = listDefPos + layouts[category].listOff;
  // The inner maxima keep the range valid when the list is larger than the screen. The top limit
  // leaves room for the header above the body.
  body = {Clamp(wanted.x, 0, std::max(0.0f, UiScale::W() - size.x)),
          Clamp(wanted.y, ListHeadH, std::max(ListHeadH, UiScale::H() - size.y)), size.x, size.y};
  session.windows.popupHeadRect = {body.x, body.y - ListHeadH, body.width, ListHeadH};
}

bool ListPopups::Contains(Vec2 point) const {
  return body.Contains(point) || session.windows.popupHeadRect.Contains(point);
}

int ListPopups::RowCount() const {
  return category == ItemCategory ? ItemCount : Count(CategoryItems(category));
}

// The first row is the lowest, next to the bars.
Rect ListPopups::RowRect(int row) const {
  // Each row is 2 shorter than its pitch, which leaves a thin gap between rows.
  return {body.x + Margin, body.Bottom() - Margin - RowH * (row + 1), body.width - 2 * Margin, RowH - 2};
}

int ListPopups::RowCode(int row) const {
  // Items have no table of their own; their code is the row added to a base, and the quick bar's
  // slots use the same codes.
  return category == ItemCategory ? QuickItemBase + row : CategoryItems(category)[row];
}

int ListPopups::HoveredRow() const {
  // With no list open the loop ends at once and the answer is -1.
  for (int row = 0; !body.Empty() && row < RowCount(); ++row) {
    if (Gui::Hovered(RowRect(row))) return row;
  }
  return -1;
}

void ListPopups::Draw() {
  const UiFonts::Scope font(UiFonts::Use("ammo_list"));
  if (!body.Empty()) {
    DrawRows();
    HandlePress();
    DrawListHeader();
  }
  // Called without a list too, so that the remembered row is forgotten and the delay starts anew
  // next time.
  DrawListRowTip();
}

void ListPopups::DrawRows() const {
  if (!Gui::IsRepaint()) return;
  UiDraw::Rect(body.Moved(4, 4), Black.WithAlpha(0.45f));
  UiDraw::Panel(body, Wood.WithAlpha(1), 2, category == ItemCategory ? ItemsFrame : Gold);
  for (int row = 0; row < RowCount(); ++row)
    DrawListRow(session.ship, quickBar.slots, RowRect(row), RowCode(row));
}

// Any press elsewhere closes the list, whoever has taken it; but one that a window masks picks no row.
void ListPopups::HandlePress() {
  GuiEvent& event = Gui::Event();
  // The raw type still tells of a press that another piece has already used.
  if (event.rawType != EventType::MouseDown || event.button != 0) return;
  if (Gui::PressedIn(body)) {
    if (const int row = HoveredRow(); row >= 0) quickBar.BeginQuickPending(RowCode(row), QuickBar::FromList);
    // A press in the margin or a gap picks nothing, but is used up all the same and does not reach
    // what lies below.
    event.Use();
  } else if (!Contains(Gui::Mouse()) && !Gui::Hovered(anchorSlot)) {
    session.windows.openCategory = -1;
  }
}

void ListPopups::DrawListHeader() {
  // Two higher than the room reserved, so that the header overlaps the body's upper frame.
  const Rect header{body.x, body.y - ListHeadH, body.width, ListHeadH + 2};
  const Rect lock{header.Right() - 26, header.y + 2, 22, 20};
  const bool locked = layouts[category].listLock;
  UiDraw::Rect(header.Moved(4, 4), Black.WithAlpha(0.35f));
  UiDraw::Panel(header, {0.3f, 0.07f, 0.05f, 0.98f}, 1, Gold.WithAlpha(0.85f));
  UiDraw::LabelP("title", {header.x + 10, header.y, header.width - 50, ListHeadH}, ListTitles[category], 13,
                 {1, 0.85f, 0.45f, 1}, Anchor::MiddleLeft);
  HeadBtn(lock, Gui::Mouse());
  DrawPadlock(lock.Inset(3, 1), locked);
  if (Gui::Hovered(lock) && !listDrag && UiDraw::TipsAllowed()) {
    session.windows.SetHudTip(locked ? "Kilidi aç (taşınabilsin)" : "Kilitle (hep bu yerde açılsın)",
                              UiScale::ToGeneral(lock, UiGroup::Hud));
  }
  HandleHeader(header, lock);
}

void ListPopups::HandleHeader(const Rect& header, const Rect& lock) {
  GuiEvent& event = Gui::Event();
  Preferences& prefs = Gui::Prefs();
  // These are references, so the changes below go straight into the stored layout.
  auto& [listOff, listLock] = layouts[category];
  if (Gui::PressedIn(lock)) {
    listLock = !listLock;
    prefs.SetInt(LockPref(category), listLock);
    prefs.Flush();
  } else if (!listLock && Gui::PressedIn({header.x, header.y, lock.x - 2 - header.x, header.height})) {
    listDrag.Take();
    // Where the pointer holds the list, measured from the body's corner; y is negative, as the
    // header lies above it.
    listGrab = Gui::Mouse() - body.Position();
  } else if (listDrag && event.type == EventType::MouseDrag) {
    // With the pointer at x 300, a grip of 20 and a default of 250, the offset is 30. It is not
    // clamped here; placing the list does that.
    listOff = Gui::Mouse() - listGrab - listDefPos;
    event.Use();
  } else if (listDrag && event.rawType == EventType::MouseUp) {
    listDrag.Drop();
    prefs.SetFloat(OffsetPref(category, 'x'), listOff.x);
    prefs.SetFloat(OffsetPref(category, 'y'), listOff.y);
    prefs.Flush();
  }
  // Whatever the branches above left of a press on the header stops here, the locked grip
  // included.
  if (event.type == EventType::MouseDown && Gui::Hovered(header)) event.Use();
}

void ListPopups::DrawListRowTip() {
  // A press in progress or a drag counts as no row, which hides the tip and restarts its delay.
  const int row = quickBar.Pressing() || listDrag ? -1 : HoveredRow();
  const int code = row < 0 ? NoQuick : RowCode(row);
  // Moving to another row starts the half second again, so tips do not flicker as the pointer runs
  // down the list.
  if (code != listTipCode) {
    listTipCode = code;
    listTipStart = Gui::Time();
  }
  if (row < 0 || Gui::Time() - listTipStart < ListTipDelay || !UiDraw::TipsAllowed() || !Gui::IsRepaint())
    return;
  // The anchor is widened by the margin on both sides, so the tip stands off from the list's edge
  // and not the row's.
  DrawListProductTip(session.ship, RowRect(row).Inset(-Margin, 0), code);
}

}  // namespace saltmere

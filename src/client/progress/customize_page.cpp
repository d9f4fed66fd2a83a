/*
 * Shows the fittings of one family in two lists, store and ship, and sends requests to move them.
 * Each pass lays out the columns, follows the drag and then draws, reading the counts afresh from
 * the session's ship. A press on a row both selects it for the transfer panel and may grow into a
 * drag, which on release over the other column opens the drop dialog. The selection, the drag and
 * the dialog name fittings by kind within custTab, so SetMode clears them together.
 */
#include "client/progress/customize_page.h"

#include <glm/geometric.hpp>

#include "client/progress/fitting_look.h"
#include "client/progress/sheet.h"
#include "client/progress/stats_panel.h"
#include "client/ui/session.h"
#include "client/ui/touch_input.h"

namespace saltmere {
namespace {

using namespace Sheet;

constexpr float RowHeight = 60;
// Leaves a gap of 6 under each row of 60.
constexpr float RowPitch = 66;
constexpr float ModeButtonRoom = 32;
constexpr float DragThreshold = 14;
constexpr int MaxTransferQty = 999;
constexpr std::array QuickQuantities{1, 5, 10, 20};

}  // namespace

// Starts 64 below the column's top and ends 8 above its bottom, as 64 + height - 72 is height - 8.
Rect CustomizePage::Side::ListArea() const { return Line(column, 64, column.height - 72, 8); }

Fittings CustomizePage::Current() const { return {session.ship, custTab}; }

int CustomizePage::CountOf(Item item) const {
  return item.fromShip ? Current().Aboard(item.kind) : Current().Stored(item.kind);
}

// Kinds with none on that side are left out, so a row number is an index into this list and not a
// kind. CannonAt and DrawRows both go by it, which keeps the row that is hit the one that is seen.
std::vector<CustomizePage::Item> CustomizePage::ItemsOf(const Side& side) const {
  std::vector<Item> items;
  for (Item item{0, side.isShip}; item.kind < Current().KindCount(); ++item.kind) {
    if (CountOf(item) > 0) items.push_back(item);
  }
  return items;
}

CustomizePage::Item CustomizePage::CannonAt(const Side& side, Vec2 point) const {
  const std::vector<Item> items = ItemsOf(side);
  // A press on the scroll bar is no press on the row beside it.
  Rect rows = side.ListArea();
  rows.width = List::RowWidth(rows, RowPitch * Count(items));
  const float y = point.y - rows.y + side.scroll.y;
  // With a pitch of 66, y 140 is row 2, 8 below its top, and hits. y 128 is row 1 at 62, past its
  // 60, and falls in the gap.
  const int row = FloorToInt(y / RowPitch);
  return rows.Contains(point) && HasIndex(items, row) && y - RowPitch * row <= RowHeight ? items[row]
                                                                                         : Item();
}

// A kind is a number within its family, so one kept from before would point to a different
// fitting.
void CustomizePage::SetMode(FittingKind family) {
  custTab = family;
  selected = {};
  transferQty = 1;
  drag = {};
  drop.reset();
  store.scroll = deck.scroll = {};
}

void CustomizePage::DrawShipCustomize(const Rect& body) {
  Gui::EventMask underDialog(drop.has_value());
  // Comes first because a press here may change the family, and the rest of the pass must use the
  // new one.
  if (!CrewMode()) DrawModeButtons(body);
  Rect rest = CrewMode() ? body : Below(body, ModeButtonRoom);
  // Four equal columns with three gaps; the stats take what the three cuts leave.
  const float width = (body.width - 3 * Gap) / 4;
  store.column = CutLeft(rest, width);
  const Rect transferColumn = CutLeft(rest, width);
  deck.column = CutLeft(rest, width);

  // Needs the columns set above for its hit tests, and runs before the lists so that it can take a
  // drag event before the rows see it.
  HandleDrag();
  Hover hover;
  DrawSide(store, hover);
  DrawTransferPanel(transferColumn);
  DrawSide(deck, hover);
  stats.DrawStatsPanel(rest, "Özellikler", session.ship);

  underDialog.Lift();
  // Drawn last to lie over the columns, and only one of the three at a time: the dialog before the
  // drag, the drag before the tip.
  if (drop) {
    if (!drop->DrawDropDialog(body, session)) drop.reset();
  } else if (drag.active) {
    DrawDrag();
  } else if (hover.item) {
    DrawFittingTooltip(session.ship, hover.row, custTab, hover.item.kind, CountOf(hover.item));
  }
}

void CustomizePage::HandleDrag() {
  // Once the grab is lost the drag is dropped, so no stale item stays on the pointer.
  if (!drag.held) drag = {};
  if (Gui::Event().IsPress()) {
    const Item stored = CannonAt(store, Gui::Mouse());
    drag = {.item = stored ? stored : CannonAt(deck, Gui::Mouse()), .start = Gui::Mouse()};
    // Taken after the assignment, which replaces the whole drag and its grab with it. The press is
    // not used up, so the row below can still treat it as a click.
    drag.held.Take();
  }
  if (!drag.item) return;
  if (Gui::Event().type == EventType::MouseDrag) ContinueDrag();
  if (Gui::Event().type == EventType::MouseUp) EndDrag();
}

void CustomizePage::ContinueDrag() {
  const Vec2 way = Gui::Mouse() - drag.start;
  // A way of (9, 10) is about 13.5 long and still a click; (10, 10) is about 14.1 and starts the
  // drag.
  if (!drag.active && glm::length(way) <= DragThreshold) return;
  if (!drag.active && TouchInput::Active() && std::abs(way.y) > std::abs(way.x)) {
    drag = {};  // The finger means to scroll.
    return;
  }
  drag.active = true;
  // Takes the press away from the row, so that the release does not count as a click on it.
  Gui::SetHotControl(0);
  Gui::Event().Use();
}

void CustomizePage::EndDrag() {
  if (drag.active && Gui::Hovered(DropTarget().column)) {
    const bool toShip = !drag.item.fromShip;
    // The dialog is given at least 1, even where Movable returns 0.
    drop = {custTab, drag.item.kind, toShip, std::max(1, Current().Movable(drag.item.kind, toShip))};
    Gui::Event().Use();
  }
  // Every release ends the drag, wherever it happens.
  drag = {};
}

void CustomizePage::DrawModeButtons(const Rect& body) {
  Rect button{body.x, body.y, 120, 26};
  for (const auto& [family, name] :
       {std::pair{FittingKind::Cannons, "Top"}, {FittingKind::Sails, "Yelken"}}) {
    if (Tab(button, name, family == custTab) && family != custTab) SetMode(family);
    button.x += 124;
  }
}

void CustomizePage::DrawSide(Side& side, Hover& hover) {
  const FittingLook& look = LookOf(custTab);
  if (side.isShip) {
    DrawColumn(side.column, "Gemide",
               fmt::format(fmt::runtime(look.shipHint), Current().Equipped(), Current().Capacity()));
  } else {
    DrawColumn(side.column, look.storeName, look.storeHint);
  }
  const std::vector<Item> items = ItemsOf(side);
  if (!items.empty()) return DrawRows(side, items, hover);
  UiDraw::LabelWrap(side.ListArea(), side.isShip ? look.shipEmpty : look.storeEmpty, 12,
                    side.isShip ? Bad : White.WithAlpha(0.5f), Anchor::MiddleCenter, Regular);
}

void CustomizePage::DrawRows(Side& side, const std::vector<Item>& items, Hover& hover) {
  const List list(side.isShip ? "shiplist" : "depot", side.ListArea(), side.scroll, RowPitch * Count(items));
  for (int i = 0; i < Count(items); ++i) {
    const Item item = items[i];
    const Rect row = list.Row(RowPitch * i, RowHeight);
    // The tip is drawn after the list has ended, so the row is kept as Outside gives it.
    if (WantsTip(row)) hover = {item, list.Outside(row)};
    if (CannonRow(row, session.data, custTab, item.kind, CountOf(item), item == selected)) {
      selected = item;
      // ItemsOf lists only counts above 0, so the range is valid: a quantity of 50 becomes 12 on a
      // row that holds 12.
      transferQty = Clamp(transferQty, 1, CountOf(item));
    }
  }
}

void CustomizePage::DrawTransferPanel(const Rect& column) {
  DrawColumn(column, "Aktarım");
  DrawFittingIcon(Middle(column, 44, 100, 100), session.data, custTab, selected.kind, {28, 18});
  FittedLabel(Line(column, 148, 20, 6), selected ? Current().Name(selected.kind) : "Malzeme seç", 13,
              selected ? Heading : White.WithAlpha(0.45f), Anchor::MiddleCenter);
  DrawQuantity(Below(column, 174));
  DrawTransferButtons(Below(column, 302).Inset(14, 0));
}

void CustomizePage::DrawQuantity(const Rect& area) {
  UiDraw::Label(Line(area, 0, 18), "ADET SEÇ", 12, Caption, Anchor::MiddleCenter);
  transferQty =
      QuantityStepper(Middle(area, 20, 176, 32), "ship_transfer_qty", transferQty, MaxTransferQty, 15);

  // The four buttons stand 46 apart, 138 from the first centre to the last, so the first begins
  // half of that, 69, left of the middle.
  Rect quick = Middle(area, 58, 40, 26).Moved(-69, 0);
  for (const int quantity : QuickQuantities) {
    if (SmallButton(quick, std::to_string(quantity), Gui::Mouse())) transferQty = quantity;
    quick.x += 46;
  }
  if (SmallButton(Middle(area, 90, 60, 26), "TÜMÜ", Gui::Mouse()) && selected) {
    // Counts what can move away from the selected side: 1500 becomes 999, and 0 becomes 1.
    transferQty = Clamp(Current().Movable(selected.kind, !selected.fromShip), 1, MaxTransferQty);
  }
}

void CustomizePage::DrawTransferButtons(const Rect& area) {
  const Fittings fittings = Current();
  const FittingLook& look = LookOf(custTab);
  // Each button goes by what can move in its own direction, not by the list the selection came
  // from. Both send the same command, whose last argument is true towards the ship.
  if (GreenButton(Line(area, 0, 38), "→  Gemiye Aktar", fittings.Movable(selected.kind, true) > 0)) {
    session.Send(look.transfer, selected.kind, transferQty, true);
  }
  if (BrownButton(Line(area, 46, 38), look.toStoreButton, fittings.Movable(selected.kind, false) > 0)) {
    session.Send(look.transfer, selected.kind, transferQty, false);
  }
  if (fittings.Equipped() < fittings.Capacity()) return;
  UiDraw::Label(Line(area, 92, 20), fmt::format(fmt::runtime(look.fullNote), fittings.Capacity()), 12, Bad,
                Anchor::MiddleCenter);
}

void CustomizePage::DrawDrag() const {
  const Rect& target = DropTarget().column;
  // The same test as in EndDrag, so the thick border shows exactly where a release will open the
  // dialog.
  const bool over = Gui::Hovered(target);
  UiDraw::Border(target, over ? 3 : 2, Good.WithAlpha(over ? 1 : 0.5f));
  const Rect ghost = Rect::Centered(Gui::Mouse(), 60, 60);
  UiDraw::Panel(ghost, WoodDark, 2, Gold);
  DrawIcon(ghost, LookOf(custTab).icon(drag.item.kind), 3);
}

}  // namespace saltmere

// The store and the ship side by side: fittings move between them by button or by dragging.
#pragma once

#include <optional>
#include <vector>

#include "client/progress/drop_dialog.h"
#include "platform/gui/gui.h"

namespace saltmere {

class StatsPanel;

class CustomizePage {
 public:
  CustomizePage(Session& session, StatsPanel& stats) : session(session), stats(stats) {}

  bool CrewMode() const { return custTab == FittingKind::Crew; }
  // Begins afresh: without a selection, a drag or a dialog, and with both lists at their tops.
  void SetMode(FittingKind family);
  void DrawShipCustomize(const Rect& body);

 private:
  // One of the two lists.
  struct Side {
    bool isShip;
    Rect column;
    Vec2 scroll{};

    Rect ListArea() const;
  };

  // A row of one of them; a kind of -1 is none.
  struct Item {
    int kind = -1;
    bool fromShip = false;

    explicit operator bool() const { return kind >= 0; }
    bool operator==(const Item&) const = default;
  };

  struct Hover {
    Item item;
    Rect row;
  };

  struct Drag {
    Item item;
    Vec2 start{};
    // Once the pointer has gone far enough for it not to be a click.
    bool active = false;
    Gui::Grab held;
  };

  Fittings Current() const;
  int CountOf(Item item) const;
  std::vector<Item> ItemsOf(const Side& side) const;
  Item CannonAt(const Side& side, Vec2 point) const;
  const Side& DropTarget() const { return drag.item.fromShip ? store : deck; }

  void HandleDrag();
  void ContinueDrag();
  void EndDrag();

  void DrawModeButtons(const Rect& body);
  void DrawSide(Side& side, Hover& hover);
  void DrawRows(Side& side, const std::vector<Item>& items, Hover& hover);
  void DrawTransferPanel(const Rect& column);
  void DrawQuantity(const Rect& area);
  void DrawTransferButtons(const Rect& area);
  void DrawDrag() const;

  Session& session;
  StatsPanel& stats;
  FittingKind custTab = FittingKind::Cannons;
  Side store{.isShip = false};
  Side deck{.isShip = true};
  Item selected;
  int transferQty = 1;
  Drag drag;
  std::optional<DropDialog> drop;
};

}  // namespace saltmere

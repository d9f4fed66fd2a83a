// Asks how many are to move, once a fitting has been dragged from one list to the other.
#pragma once

#include "game/progress/fitting.h"
#include "platform/core/rect.h"

namespace saltmere {

class Session;

struct DropDialog {
  // Says whether it stays open.
  bool DrawDropDialog(const Rect& body, Session& session);
  void DrawQuestion(const Rect& box, const std::string& name, int movable) const;
  // Says whether the transfer was sent or given up.
  bool DrawChoice(const Rect& box, int movable, Session& session);

  FittingKind family;
  int kind;
  bool dropToShip;
  int dropQty;
};

}  // namespace saltmere

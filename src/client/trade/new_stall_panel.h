// The panel in which a player puts a design or cannons on a stall.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/core/rect.h"

namespace saltmere {

class Session;

class NewStallPanel {
 public:
  explicit NewStallPanel(Session& session) : session(session) {}

  float Height() const;
  // Answers whether a stall has been asked for.
  bool DrawMuzStallPanel(const Rect& panel, int myStalls);

 private:
  struct Goods {
    int kind;
    int index;
    // In the depot; 0 for a design.
    int have;
  };

  struct Typed {
    int amount = 1;
    int minBid = 1;
  };

  std::vector<Goods> Sellable() const;
  bool DrawMuzStallRow(const Rect& row, const Goods& goods, bool can);

  Session& session;
  // By kind and index.
  std::map<std::pair<int, int>, Typed> typed;
};

class Texture;
const Texture* MuzIcon(int kind, int index);

}  // namespace saltmere

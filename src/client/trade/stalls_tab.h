// The market window's tab for the stalls and their open bids.
#pragma once

#include <map>

#include "client/trade/new_stall_panel.h"
#include "client/trade/polled_view.h"
#include "game/trade/muzayede.h"

namespace saltmere {

class StallsTab {
 public:
  explicit StallsTab(Session& session);

  void Refresh() { muzView.MakeDue(); }
  void DrawMuzayede(const Rect& area);

 private:
  void DrawHeading(const Rect& area);
  void DrawMuzRow(const Rect& row, const Muzayede::ListingView& stall);
  void DrawBidding(const Rect& area, const Muzayede::ListingView& stall);

  Session& session;
  PolledView<Muzayede::View> muzView;
  NewStallPanel newStall;
  bool muzListOpen = false;
  // By stall id.
  std::map<int, int> muzBidInput;
  Vec2 muzScroll;
};

}  // namespace saltmere

// The market window's tab for the hour's sealed bids.
#pragma once

#include <map>

#include "client/trade/polled_view.h"
#include "game/trade/auction_db.h"

namespace saltmere {

class BlackMarketTab {
 public:
  explicit BlackMarketTab(Session& session);

  void Refresh() { auctionView.MakeDue(); }
  void DrawBlackMarket(const Rect& area);

 private:
  void DrawHeading(const Rect& panel) const;
  void DrawAuctionRow(const Rect& row, int slot, const AuctionView::LotView& lot);
  void DrawBidding(const Rect& area, int slot, const AuctionView::LotView& lot, Currency currency);

  Session& session;
  PolledView<AuctionView> auctionView;
  // By slot and lot, so that an amount typed for one hour's lot is not left standing for the next.
  std::map<std::pair<int, int>, int> auctionBidInput;
  Vec2 auctionScroll;
};

}  // namespace saltmere

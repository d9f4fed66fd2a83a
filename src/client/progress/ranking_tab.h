// The ship window's tab of the ranking. It asks for a fresh view every few seconds while it is drawn.
#pragma once

#include <optional>

#include "client/ui/asking.h"
#include "game/progress/protocol.h"
#include "game/progress/rank_view.h"
#include "platform/core/rect.h"

namespace saltmere {

class Session;

class RankingTab {
 public:
  explicit RankingTab(Session& session);

  void DrawRankingTab(const Rect& body);

 private:
  enum Page { ListPage, OwnPlacePage, AchievementsPage };

  void DrawFilter(const Rect& column);
  void DrawRankList(const Rect& column) const;

  Session& session;
  int rankSubTab = ListPage;
  int rankCat = RankScoreCategory;
  Asking nextRankReq{3, CmdRankingRequest.bounds.pace};
  std::optional<RankView> rankView;
};

}  // namespace saltmere

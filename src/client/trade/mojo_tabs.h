// The two columns of each of the mojo window's tabs.
#pragma once

#include <vector>

#include "client/trade/polled_view.h"
#include "game/data/loot.h"
#include "game/trade/cauldron.h"

namespace saltmere {

// What the rituals have given, and what one can give.
class RitualTab {
 public:
  explicit RitualTab(Session& session);
  RitualTab(const RitualTab&) = delete;

  void DrawMojoTab(const Rect& middle, const Rect& right);
  void ClearLoot();

 private:
  void DrawLoot(const Rect& area);
  void DrawTile(const Rect& tile, const LootDB::Roll& roll) const;
  void DrawChances(const Rect& area) const;

  Session& session;
  // One list for each ritual, the oldest first.
  std::vector<std::vector<LootDB::Roll>> mojoLoot;
  Vec2 mojoLootScroll;
  bool mojoLootScrollToEnd = false;
};

// Today's draw, its prizes and the last winners.
class LotteryTab {
 public:
  explicit LotteryTab(Session& session);

  void DrawLuckTab(const Rect& middle, const Rect& right);
  void Refresh() { lotteryView.MakeDue(); }
  int MyTickets() const { return lotteryView.Get() ? lotteryView.Get()->myTickets : 0; }

 private:
  void DrawToday(const Rect& area) const;
  // Returns where they end.
  float DrawPrizes(const Rect& area) const;
  void DrawLastDraw(const Rect& area) const;

  Session& session;
  PolledView<LotteryView> lotteryView;
};

}  // namespace saltmere

// The ranking of all players but the administrators. It has no file: it is rebuilt from the accounts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/ship_rules.h"
#include "game/progress/rank_view.h"
#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;

class RankingStore {
 public:
  static constexpr double Interval = 30;
  static constexpr int TopRows = 10;
  // The first category that ranks one of the `stats`.
  static constexpr int StatBase = 4;

  struct Entry {
    int id = 0;
    std::string name;
    int64_t xp = 0;
    int bp = 0;
    int64_t ep = 0;
    int64_t score = 0;
    int tier = 1;
    int pos = 0;
    std::array<int64_t, StatCount> stats{};

    int64_t ValueOf(int category) const;
  };

  explicit RankingStore(ServerContext& server);

  void Tick();
  void Recompute();

  RankView ViewFor(int accountId, int category);
  // How often a category has been put in order, which happens once for each between recomputations.
  int OrdersMade() const { return ordersMade; }
  // Both last until the next recomputation.
  const Entry* Get(int accountId) const;
  std::span<const Entry> Sorted() const { return byScore; }

  // One place in the highest tier and two more in each below it; the lowest takes everyone else.
  static int TierCapacity(int tier);

 private:
  void ApplyOnJoin(ShipCombat& ship);
  void AssignPlaces();
  void ShowRank(ShipCombat& ship) const;
  void DescribeOwnPlace(const Entry& own, RankView& view) const;

  // One category's places, shared by everyone who asks until the next recomputation.
  struct Order {
    // Indices into `byScore`, by place; empty until made.
    std::vector<int> byPlace;
    // The place of each entry, by its index in `byScore`.
    std::vector<int> placeOf;
  };
  const Order& OrderOf(int category);
  RankRow RowOf(const Order& order, int place, int category, int askerId) const;

  ServerContext& server;
  std::vector<Entry> byScore;
  // Indices into `byScore`.
  std::unordered_map<int, int> byId;
  double nextRecompute = 0;
  // Made by the first asker, or in the frames after a recomputation, one a frame.
  std::array<Order, RankCategories.size()> orders;
  int ordersMade = 0;
};

}  // namespace saltmere

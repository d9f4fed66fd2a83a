// The column of a ship's statistics. Resting the pointer on one explains it for a while.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/rect.h"

namespace saltmere {

class ShipCombat;
struct ShipStat;

class StatsPanel {
 public:
  static constexpr double StatTipDelay = 0.5;
  static constexpr double StatTipLife = 5;

  void DrawStatsPanel(const Rect& panel, std::string_view title, const ShipCombat& ship);

 private:
  // Null when the pointer is on nothing that has a breakdown.
  bool StatTipActive(const ShipStat* hovered);

  const ShipStat* statTipKey = nullptr;
  double statTipStart = 0;
  int64_t statTipFrame = 0;
};

}  // namespace saltmere

// How many of each kind every map should hold and does hold, as the administrator's page is sent it.
#pragma once

#include <string>
#include <vector>

#include "game/data/population_kinds.h"
#include "platform/core/record.h"

namespace saltmere {

// No target is higher.
inline constexpr int MaxPerMap = 200;

constexpr int PopIndex(int map, int kind) { return map * PopulationKind::KindCount + kind; }

struct PopulationInfo {
  int maps = 0;
  std::vector<std::string> mapNames;
  // Both by PopIndex.
  std::vector<int> target;
  std::vector<int> alive;

  RECORD_FIELDS(maps, mapNames, target, alive);
};

}  // namespace saltmere

// How far a player has come with a quest that they took.
#pragma once

#include <cstdint>

#include "platform/core/record.h"

namespace saltmere {

inline constexpr uint8_t QuestActive = 1;
inline constexpr uint8_t QuestClaimed = 2;

struct QuestProgress {
  int id = 0;
  int progress = 0;
  uint8_t state = 0;

  bool operator==(const QuestProgress&) const = default;
  RECORD_FIELDS(id, progress, state);
};

}  // namespace saltmere

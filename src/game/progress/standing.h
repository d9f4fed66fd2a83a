// Where a ship stands on the ladders of rank score, elite points and achievement points.
#pragma once

#include <cstdint>

namespace saltmere {

class ShipCombat;

// What the score counts as one: of experience, and of each of the two points that multiply it.
inline constexpr int XpPerRankPoint = 100;
inline constexpr int BpPerRankFactor = 20;
inline constexpr int EpPerRankFactor = 200'000;

// The two multipliers as the windows explain them; the score itself is worked out in double.
constexpr float BpFactor(int points) { return static_cast<float>(points) / BpPerRankFactor + 1; }
constexpr float EpFactor(int64_t points) { return static_cast<float>(points) / EpPerRankFactor + 1; }

int64_t ComputeRankScore(int64_t xp, int achievementPoints, int64_t elitePoints);
int64_t RankScore(const ShipCombat& ship);
const char* RankName(const ShipCombat& ship);

struct EliteGoal {
  // -1, and a need of 0, once every elite design is open.
  int design = -1;
  int64_t need = 0;
  // The price of the last design reached.
  int64_t prevNeed = 0;
  // How much of the way between the two is done, within 0..1.
  float fraction = 1;
};

EliteGoal NextEliteDesign(int64_t elitePoints);

// The milestones on either side of some achievement points; past the last, both are the last.
struct BpSpan {
  int from = 0;
  int to = 0;
};

BpSpan BpRange(int points);

}  // namespace saltmere

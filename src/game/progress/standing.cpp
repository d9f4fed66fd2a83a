/*
 * Works out the rank score and finds the next goal on the ladders of elite points and achievement
 * points.
 */
#include "game/progress/standing.h"

#include "game/data/ranks.h"
#include "game/data/ship_design_db.h"
#include "game/ship/ship_combat.h"

namespace saltmere {

// 100,000 xp, 40 achievement points and 200,000 elite points give 1000 * 3 * 2 = 6000. Without xp
// the score is 0, whatever the multipliers.
int64_t ComputeRankScore(int64_t xp, int achievementPoints, int64_t elitePoints) {
  const double base = static_cast<double>(xp) / XpPerRankPoint;
  return ToLong(base * (static_cast<double>(achievementPoints) / BpPerRankFactor + 1) *
                (static_cast<double>(elitePoints) / EpPerRankFactor + 1));
}

int64_t RankScore(const ShipCombat& ship) {
  return ComputeRankScore(ship.xp, ship.achievementPoints, ship.elitePoints);
}

const char* RankName(const ShipCombat& ship) { return RankNameOf(ship.rankTier); }

// Relies on the prices rising with the design ids, as the first design not yet reached ends the
// search. Points equal to a price have reached it.
EliteGoal NextEliteDesign(int64_t elitePoints) {
  int64_t reached = 0;
  for (int id = 0; id < ShipDesignDB::Count; ++id) {
    const ShipDesignDB::Design& design = ShipDesignDB::Get(id);
    if (design.elite <= 0) continue;
    if (elitePoints < design.elitePoints) {
      const auto way = static_cast<float>(std::max<int64_t>(1, design.elitePoints - reached));
      return {id, design.elitePoints, reached, Clamp01(static_cast<float>(elitePoints - reached) / way)};
    }
    reached = design.elitePoints;
  }
  return {.prevNeed = reached};
}

// A milestone that is met exactly becomes `from`, not `to`.
BpSpan BpRange(int points) {
  int from = 0;
  for (const int milestone : BpMilestones) {
    if (milestone > points) return {from, milestone};
    from = milestone;
  }
  return {from, from};
}

}  // namespace saltmere

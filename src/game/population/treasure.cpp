/*
 * Draws a sparkle's score from a short table, at an index that `random` picks.
 */
#include "game/population/treasure.h"

#include "platform/core/random.h"

namespace saltmere {

int Treasure::RollPoints(Random& random) {
  constexpr int PossiblePoints[] = {50, 100};
  return PossiblePoints[random.Range(0, Count(PossiblePoints))];
}

}  // namespace saltmere

/*
 * Decides whose hit points an active scout reveals.
 */
#include "client/sea/sight.h"

namespace saltmere {

bool RevealedByLocalScout(const Session& session, const Targetable& target) {
  const ShipCombat& local = session.ship;
  // The player's own ship never counts as revealed.
  return local.ScoutActive() && &target != &local.AsTarget() &&
         local.FlatDist(target) <= std::max(local.CannonRangeEff(), local.HarpoonRangeEff());
}

}  // namespace saltmere

#include "client/sea/sight.h"

#include "platform/core/format.h"

namespace saltmere {

bool RevealedByLocalScout(const Session& session, const Targetable& target) {
  const ShipCombat& local = session.ship;
  return local.ScoutActive() && &target != &local.AsTarget() &&
         local.FlatDist(target) <= std::max(local.CannonRangeEff(), local.HarpoonRangeEff());
}

std::string SpeedText(float speed) { return N0(RoundToInt(speed * 100)); }

}  // namespace saltmere

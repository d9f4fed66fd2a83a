// What the player is shown of the other ships and of the targets around their own ship.
#pragma once

#include "client/ui/session.h"

namespace saltmere {

inline bool HiddenForLocal(const Session& session, const ShipCombat& ship) {
  return ship.IsHiddenFrom(session.ship);
}
inline bool OutOfSightForLocal(const Session& session, const ShipCombat& ship) {
  return !session.ship.InSight(ship.Position());
}
// An event's target is seen from anywhere.
inline bool InLocalSight(const Session& session, const Targetable& target) {
  return target.IsEventTarget() || session.ship.InSight(target.Position());
}
// The scout's knowledge tells the hit points of whatever else is within range of cannon or harpoon.
bool RevealedByLocalScout(const Session& session, const Targetable& target);

}  // namespace saltmere

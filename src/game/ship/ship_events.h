// What happens to ships and their accounts, for the features on higher floors to answer.
#pragma once

#include <functional>
#include <string>

#include "platform/core/signal.h"
#include "platform/core/vector.h"

namespace saltmere {

class ShipCombat;
class Targetable;

struct ShipEvents {
  // The ship has its account's values, at a login or after an edit: time to set what other stores know of it.
  Signal<ShipCombat&> accountApplied;
  // Its client needs what every client keeps: at each apply, and on returning to a ship left at sea.
  Signal<ShipCombat&> sharedDataWanted;
  // A player has logged in, to a new ship or to one left at sea.
  Signal<ShipCombat&> joined;
  // Two frames later.
  Signal<ShipCombat&> welcomed;
  // Every ten seconds, before the change of day is looked for.
  Signal<ShipCombat&> dailyCheck;

  // The account's id and its new name.
  Signal<int, const std::string&> accountRenamed;
  // The old id and the new; each store saves its change in the same frame.
  Signal<int, int> accountRekeyed;
  Signal<int> accountDeleted;

  // With the reason; raised also when the autopilot is off.
  Signal<ShipCombat&, const std::string&> stopAutopilot;
  // The player has clicked this point of the sea; a listener may move it onto what floats there.
  Signal<ShipCombat&, Vec3&> moveOrdered;
  // The ship sank or jumped away: whoever was shooting at it lets go.
  Signal<ShipCombat&> escaped;
  Signal<ShipCombat&, int> enteredMap;

  // The ship dealt the last hit, and has been paid.
  Signal<ShipCombat&, Targetable&> killedTarget;
  // The ship had a share in another's kill.
  Signal<ShipCombat&, Targetable&> assistedKill;
  // After the rewards; whoever spawned the target removes it.
  Signal<Targetable&> targetDied;

  // Whether fleet rules forbid the ship to hurt the target.
  std::function<bool(const ShipCombat&, const Targetable&)> fleetProtected;
};

}  // namespace saltmere

/*
 * Fades a node in over 0.9 seconds when it enters sight and hides it at once when it leaves.
 */
#include "client/sea/sight_hide.h"

#include "client/ui/session.h"

namespace saltmere {

float SightHide::Alpha() const {
  return hiddenNow ? 0 : Clamp01(static_cast<float>(Time() - fadeStart) / FadeTime);
}

void SightHide::LateUpdate() {
  // The start moves along while hidden, so the fade counts from the moment of entry.
  if (hiddenNow) fadeStart = Time();
  hiddenNow = !session.ship.InSight(GetNode().LocalPosition());
  GetNode().opacity = SmoothStep(0, 1, Alpha());
}

}  // namespace saltmere

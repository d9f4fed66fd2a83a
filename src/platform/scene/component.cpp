/*
 * Reaches the clock and the scene through the owning node, and turns each change of the active
 * flag into one OnEnable or OnDisable.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene.h"

namespace saltmere {

Scene& Component::GetScene() const { return node.GetScene(); }

float Component::DeltaTime() const { return GetScene().Clock().DeltaTime(); }

double Component::Time() const { return GetScene().Clock().Time(); }

void Component::Remove() { node.RemoveComponent(*this); }

void Component::SetActive(bool on) {
  if (active == on) return;
  // Set before the hook runs, so a hook that reads Active() gets the new state.
  active = on;
  if (on) {
    OnEnable();
  } else {
    OnDisable();
  }
}

}  // namespace saltmere

/*
 * Runs each frame step over the active components, calling Start just before a component's first
 * step, and ticks the scheduler ahead of Update.
 */
#include "platform/scene/scene.h"

namespace saltmere {

Scene::Scene(const FrameClock& clock, uint64_t seed)
    : clock(clock), random(seed), scheduler(clock), root(pool.Create<Node>(*this, "")) {}

void Scene::Update() {
  scheduler.Tick();
  Run(&Component::Update);
}

void Scene::Run(void (Component::*step)()) {
  for (Component& component : components) {
    if (component.active && !component.started) {
      component.started = true;
      component.Start();
    }
    // Tested again, since Start may have switched it off.
    if (component.active) (component.*step)();
  }
}

}  // namespace saltmere

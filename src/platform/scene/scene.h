// The tree of nodes that one client shows. A template is simply a function, or a model, that builds a node.
#pragma once

#include "platform/core/clock.h"
#include "platform/core/object_pool.h"
#include "platform/core/random.h"
#include "platform/core/roster.h"
#include "platform/core/scheduler.h"
#include "platform/scene/node.h"

namespace saltmere {

class Scene {
 public:
  Scene(const FrameClock& clock, uint64_t seed);

  // A node at the top.
  Node& Create(std::string name, Vec3 position = {}) { return root.AddChild(std::move(name), position); }
  // Holds the nodes at the top; its State<T>() is the place for what there is one of in a scene.
  Node& Root() const { return root; }

  // A frame is these in order, with the drawing before EndFrame. Update also destroys what is due.
  void Update();
  void Simulate() { Run(&Component::Simulate); }
  void LateUpdate() { Run(&Component::LateUpdate); }
  void EndFrame() { pool.EndFrame(); }

  // The action runs in a later Update, unless its owner has gone by then.
  void After(const Object& owner, double seconds, Scheduler::Action action) {
    scheduler.After(owner, seconds, std::move(action));
  }

  const FrameClock& Clock() const { return clock; }
  // For looks alone.
  Random& GetRandom() { return random; }
  // Nodes and components.
  int ObjectCount() const { return pool.AliveCount() - 1; }

 private:
  friend class Node;

  void Run(void (Component::*step)());

  const FrameClock& clock;
  Random random;
  Scheduler scheduler;
  Roster<Component> components;
  ObjectPool pool;
  Node& root;
};

}  // namespace saltmere

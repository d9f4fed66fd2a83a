// Something that a node does or shows. It lives as long as its node, unless it is destroyed by itself.
#pragma once

#include "platform/core/object.h"

namespace saltmere {

class Node;
class Scene;

// Made by `node.Add<T>(arguments...)`, which calls T(node, arguments...). The constructor may build children,
// but has no life yet to take a handle to: that is for OnAttach. Object::OnDestroy is the last hook.
class Component : public Object {
 public:
  explicit Component(Node& node) : node(node) {}

  Node& GetNode() const { return node; }
  Scene& GetScene() const;
  // Whether it lives, on a node that is active with all its ancestors.
  bool Active() const { return active; }
  // Takes it off its node, which stays.
  void Remove();

 protected:
  float DeltaTime() const;
  double Time() const;

  virtual void OnAttach() {}
  // As it becomes active and inactive; the first also when it is added, the second also before destruction.
  virtual void OnEnable() {}
  virtual void OnDisable() {}

  // The frame's steps, for the active components in the order of their making. Start precedes the first.
  virtual void Start() {}
  virtual void Update() {}
  virtual void Simulate() {}
  virtual void LateUpdate() {}

 private:
  friend class Node;
  friend class Scene;

  void SetActive(bool on);

  Node& node;
  bool active = false;
  bool started = false;
};

}  // namespace saltmere

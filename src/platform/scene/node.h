// One object of the scene's tree: a name, a transform, children and components. Keep it by Handle<Node>.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/rotation.h"

namespace saltmere {

enum class Search { ActiveOnly, IncludeInactive };

class Node final : public Object {
 public:
  // For the scene; others use Scene::Create and AddChild.
  Node(Scene& scene, std::string name) : name(std::move(name)), scene(scene) {}

  std::string name;
  // Fades all that is drawn at and below it; at 0 nothing is drawn, while the components run on.
  float opacity = 1;

  Scene& GetScene() const { return scene; }
  // Null for a node at the top.
  Node* Parent() const;
  const std::vector<Node*>& Children() const { return children; }
  Node& AddChild(std::string childName, Vec3 position = {});
  // Keeps the local values. Null moves it to the top; a move below itself is refused.
  void SetParent(Node* newParent);
  // A direct child, active or not.
  Node* Find(std::string_view childName) const;
  Node* FindDescendant(std::string_view descendantName) const;

  void SetActive(bool on);
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return active; }
  float OpacityInHierarchy() const { return parent ? opacity * parent->OpacityInHierarchy() : opacity; }

  // With its children and components. Handles read as gone at once.
  void Destroy();
  // Of several requests the earliest holds.
  void DestroyAfter(double seconds);

  template <class T, class... Args>
  T& Add(Args&&... arguments) {
    return static_cast<T&>(Attach(std::make_unique<T>(*this, std::forward<Args>(arguments)...)));
  }

  // Its own first component of the kind, or null.
  template <class T>
  T* Get() const {
    for (Component* component : components) {
      if (T* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
  }

  // Those of itself and its descendants, parents first.
  template <class T>
  std::vector<T*> GetAll(Search search = Search::ActiveOnly) const {
    std::vector<T*> found;
    for (Component* component : AllComponents(search)) {
      if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
    return found;
  }

  Vec3 LocalPosition() const { return localPosition; }
  Quat LocalRotation() const { return localRotation; }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }
  // Moves every point of it and of its descendants north by this much for each unit above the sea: models
  // then lean away from the camera as the ships' pictures do.
  void SetLean(float northPerHeight);

  Vec3 Position() const { return WorldMatrix()[3]; }
  Quat Rotation() const;
  Vec3 WorldScale() const;
  Vec3 Forward() const { return Rotation() * North; }
  Vec3 Right() const { return Rotation() * East; }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  // A zero direction keeps the rotation.
  void LookAlong(Vec3 direction, Vec3 up = Up);
  // About an axis of the world.
  void Rotate(Vec3 axis, float degrees) { SetRotation(AngleAxis(degrees, axis) * Rotation()); }

  const Mat4& WorldMatrix() const;
  Vec3 ToWorld(Vec3 localPoint) const { return TransformPoint(WorldMatrix(), localPoint); }
  Vec3 ToLocal(Vec3 worldPoint) const {
    return InverseTransformVector(WorldMatrix(), worldPoint - Position());
  }

 private:
  friend class Component;
  friend class Scene;

  Component& Attach(std::unique_ptr<Component> made);
  void RemoveComponent(Component& component);
  std::vector<Component*> AllComponents(Search search) const;
  void CollectComponents(Search search, std::vector<Component*>& found) const;
  void RefreshActive();
  void MarkMoved();
  void OnDestroy() override;

  Scene& scene;
  Node* parent = nullptr;
  std::vector<Node*> children;
  std::vector<Component*> components;
  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1.0f};
  float lean = 0;
  mutable Mat4 worldMatrix{};
  mutable bool moved = true;
  bool activeSelf = true;
  bool active = true;
};

}  // namespace saltmere

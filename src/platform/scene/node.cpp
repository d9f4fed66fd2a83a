/*
 * Keeps a tree of nodes whose active flags are pushed down and whose world matrices are pulled up
 * on demand. A change of parent, of a node's own switch or of its life goes through RefreshActive,
 * which calls the components' hooks only where the effective state flips. Setters of the transform
 * only mark the node and its descendants as stale; WorldMatrix later rebuilds the stale ancestors
 * first. The scene's pool owns nodes and components, so the pointers held here must be erased as
 * those are destroyed.
 */
#include "platform/scene/node.h"

#include "platform/scene/scene.h"

namespace saltmere {

Node* Node::Parent() const { return parent == &scene.Root() ? nullptr : parent; }

Node& Node::AddChild(std::string childName, Vec3 position) {
  Node& child = scene.pool.Create<Node>(scene, std::move(childName));
  child.localPosition = position;
  child.SetParent(this);
  return child;
}

void Node::SetParent(Node* newParent) {
  if (!newParent) newParent = &scene.Root();
  if (!Alive()) return;
  // What is hung on a node that has just gone goes with it.
  if (!newParent->Alive()) return Destroy();
  // The walk starts at the new parent itself, so it refuses a node hung on itself as well as one
  // hung below itself. It also stops the root, for which null has just become the root.
  for (const Node* above = newParent; above; above = above->parent) {
    if (above == this) return;
  }
  if (parent) std::erase(parent->children, this);
  parent = newParent;
  parent->children.push_back(this);
  MarkMoved();
  RefreshActive();
}

Node* Node::Find(std::string_view childName) const {
  for (Node* child : children) {
    if (child->name == childName) return child;
  }
  return nullptr;
}

Node* Node::FindDescendant(std::string_view descendantName) const {
  if (Node* child = Find(descendantName)) return child;
  for (const Node* child : children) {
    if (Node* found = child->FindDescendant(descendantName)) return found;
  }
  return nullptr;
}

void Node::SetActive(bool on) {
  activeSelf = on;
  RefreshActive();
}

void Node::RefreshActive() {
  const bool now = Alive() && activeSelf && (!parent || parent->active);
  if (active == now) return;
  // Stored before the hooks, and read again for each component, since an earlier hook may have
  // switched this node once more. With the parent off, switching a child on leaves its result
  // false, so no hook runs.
  active = now;
  // Over copies, since a hook may add or destroy.
  for (Component* component : std::vector(components)) component->SetActive(active && component->Alive());
  for (Node* child : std::vector(children)) child->RefreshActive();
}

void Node::Destroy() { scene.pool.Destroy(*this); }

void Node::DestroyAfter(double seconds) {
  scene.scheduler.After(*this, seconds, [this] { Destroy(); });
}

void Node::OnDestroy() {
  RefreshActive();
  while (!components.empty()) RemoveComponent(*components.front());
  // Iterates a copy, because each child erases itself from this list in its own OnDestroy.
  for (Node* child : std::vector(children)) child->Destroy();
  if (parent) std::erase(parent->children, this);
}

Component& Node::Attach(std::unique_ptr<Component> made) {
  auto& component = static_cast<Component&>(scene.pool.Adopt(std::move(made)));
  components.push_back(&component);
  scene.components.Add(component);
  component.OnAttach();
  component.SetActive(active && component.Alive());
  // A node that has gone keeps no component, whether it had gone before the call or a hook above
  // destroyed it.
  if (!Alive()) RemoveComponent(component);
  return component;
}

void Node::RemoveComponent(Component& component) {
  std::erase(components, &component);
  // Comes before the destruction, so that OnDisable still runs on a living component; one that is
  // already inactive gets no second call.
  component.SetActive(false);
  scene.pool.Destroy(component);
}

std::vector<Component*> Node::AllComponents(Search search) const {
  std::vector<Component*> found;
  CollectComponents(search, found);
  return found;
}

void Node::CollectComponents(Search search, std::vector<Component*>& found) const {
  found.insert(found.end(), components.begin(), components.end());
  for (const Node* child : children) {
    // Tests the child's own switch and not its effective state, so a search that starts at an
    // inactive node still finds its components.
    if (child->activeSelf || search == Search::IncludeInactive) child->CollectComponents(search, found);
  }
}

void Node::SetLocalPosition(Vec3 position) {
  localPosition = position;
  MarkMoved();
}

void Node::SetLocalRotation(Quat rotation) {
  localRotation = glm::normalize(rotation);
  MarkMoved();
}

void Node::SetLocalScale(Vec3 scale) {
  localScale = scale;
  MarkMoved();
}

void Node::SetLean(float northPerHeight) {
  lean = northPerHeight;
  MarkMoved();
}

void Node::MarkMoved() {
  // No matrix is worked out before its parent's, so below a stale one all are stale.
  if (moved) return;
  moved = true;
  for (Node* child : children) child->MarkMoved();
}

const Mat4& Node::WorldMatrix() const {
  if (!moved) return worldMatrix;
  worldMatrix = MakeTransform(localPosition, localRotation, localScale);
  if (parent) worldMatrix = parent->WorldMatrix() * worldMatrix;
  // A shear in world space, applied after the parent's: with a lean of 0.5, a point at height 4
  // moves 2 to the north. As y stays unchanged, the leans of ancestors simply add up.
  for (int column = 0; column < 4; ++column) worldMatrix[column].z += lean * worldMatrix[column].y;
  moved = false;
  return worldMatrix;
}

Quat Node::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

Vec3 Node::WorldScale() const { return parent ? parent->WorldScale() * localScale : localScale; }

void Node::SetPosition(Vec3 position) { SetLocalPosition(Parent() ? parent->ToLocal(position) : position); }

void Node::SetRotation(Quat rotation) {
  // The conjugate of a unit quaternion is its inverse: under a parent turned 90 degrees about y, a
  // wanted 120 about y is stored as 30.
  SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

void Node::LookAlong(Vec3 direction, Vec3 up) {
  if (Normalized(direction) != Vec3()) SetRotation(LookRotation(direction, up));
}

}  // namespace saltmere

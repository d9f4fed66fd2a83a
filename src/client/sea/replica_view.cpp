/*
 * Ties a view to its replica. The replica's state holds a handle to the view, and the view copies
 * the replica's position and heading to its node before the subclass builds or animates.
 */
#include "client/sea/replica_view.h"

namespace saltmere {

ReplicaView* ReplicaView::Of(const NetObject& replica) {
  const auto* view = replica.FindState<Handle<ReplicaView>>();
  return view ? view->Get() : nullptr;
}

void ReplicaView::Despawn() {
  OnDespawn();
  GetNode().Destroy();
}

void ReplicaView::OnAttach() {
  // Stored first, so that Of finds this view while Build runs.
  replica->State<Handle<ReplicaView>>() = this;
  TakePose();
  Build();
}

void ReplicaView::Update() {
  TakePose();
  Animate();
}

void ReplicaView::TakePose() {
  // Most of what is on the sea lies still, and keeps its matrices.
  Node& node = GetNode();
  const Quat rotation = glm::normalize(AngleAxis(replica->Heading(), Up));
  if (node.LocalPosition() != replica->Position()) node.SetLocalPosition(replica->Position());
  if (node.LocalRotation() != rotation) node.SetLocalRotation(rotation);
}

}  // namespace saltmere

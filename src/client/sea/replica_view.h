// The component that shows one object of the server's. Its node comes and goes with the replica.
#pragma once

#include "platform/net/net_object.h"
#include "platform/scene/node.h"

namespace saltmere {

class Session;

class ReplicaView : public Component {
 public:
  // Null for a replica that has no view.
  static ReplicaView* Of(const NetObject& replica);

  // Destroys the node, while the replica is still there.
  void Despawn();

 protected:
  ReplicaView(Node& node, const Session& session, NetObject& replica)
      : Component(node), session(session), replica(replica) {}

  template <class T>
  T& ReplicaAs() const {
    return static_cast<T&>(*replica);
  }

  // Once, with the node in its place; then every frame, after the node has moved; and before it goes.
  virtual void Build() = 0;
  virtual void Animate() {}
  virtual void OnDespawn() {}

  const Session& session;

 private:
  void OnAttach() final;
  void Update() final;
  void TakePose();

  Handle<NetObject> replica;
};

}  // namespace saltmere

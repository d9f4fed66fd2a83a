// Shows an island tower: the picture of its level, battered when it is low, and nothing while it is down.
#pragma once

#include "client/sea/replica_view.h"

namespace saltmere {

class SpriteRenderer;

class TowerView final : public ReplicaView {
 public:
  TowerView(Node& node, const Session& session, NetObject& tower) : ReplicaView(node, session, tower) {}

 private:
  void Build() override;
  void Animate() override;

  Handle<SpriteRenderer> visual;
  int shownLevel = -1;
  bool shownDamaged = false;
};

}  // namespace saltmere

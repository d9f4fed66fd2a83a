// Shows a treasure: a chest, a seasonal pickup, a gift or a sparkle.
#pragma once

#include "client/sea/replica_view.h"

namespace saltmere {

class SightHide;

class TreasureView final : public ReplicaView {
 public:
  static constexpr float ChestSize = 3.6f;

  TreasureView(Node& node, const Session& session, NetObject& treasure)
      : ReplicaView(node, session, treasure) {}

 private:
  void Build() override;
  void Animate() override;

  Handle<SightHide> sightHide;
  Handle<Node> visual;
  int shownType = -1;
};

}  // namespace saltmere

// Shows an NPC ship as the model or the pictures that its sprite code names, and sizes it by them.
#pragma once

#include <functional>
#include <string>

#include "client/sea/replica_view.h"

namespace saltmere {

class NpcShip;
class SpriteRenderer;

class NpcView final : public ReplicaView {
 public:
  NpcView(Node& node, const Session& session, NetObject& npc) : ReplicaView(node, session, npc) {}

 private:
  void Build() override;
  void Animate() override;
  void OnDespawn() override;

  NpcShip& Npc() const;
  std::function<float()> HpFraction() const;
  void BuildLook();
  void ShowModel();
  void ShowSprite(const std::string& key, float ringPerLength);
  void ShowRackham();
  void TurnRackham();
  void AddEffects(float localLen);
  void Burst();

  Handle<SpriteRenderer> rackham;
  int spriteDir = -1;
  bool snowBurstDone = false;
};

}  // namespace saltmere

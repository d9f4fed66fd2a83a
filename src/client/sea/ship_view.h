// Shows a player's ship: its design, its sinking, and how it looks while it is hidden.
#pragma once

#include <functional>
#include <vector>

#include "client/sea/replica_view.h"
#include "platform/gfx/renderer.h"

namespace saltmere {

class DamageFx;
class ShipCombat;
class WindTrailFx;
struct Model;

class ShipView final : public ReplicaView {
 public:
  static constexpr float HullLength = 9;

  ShipView(Node& node, const Session& session, NetObject& ship) : ReplicaView(node, session, ship) {}

 private:
  // A part of the hull with its own materials, which it gives up while it is a ghost.
  struct SolidPart {
    Handle<Renderer> renderer;
    std::vector<MaterialPtr> materials;
  };

  void Build() override;
  void Animate() override;

  const ShipCombat& Ship() const;
  std::function<float()> HpFraction() const;
  bool Unseen() const;
  void ApplyDesign(int design);
  void BuildHull(int design, const Model& model);
  void UpdateSinkVisual();
  void UpdateHiddenVisual();

  Handle<WindTrailFx> windFx;
  Handle<DamageFx> damageFx;
  int shownDesign = -1;
  // None for a design that is a picture.
  Handle<Node> hull;
  std::vector<SolidPart> solidParts;
  float sinkAmount = 0;
  bool ghostShown = false;
};

}  // namespace saltmere

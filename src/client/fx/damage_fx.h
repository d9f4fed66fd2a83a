// The fire on a badly damaged ship, and its charred hull.
#pragma once

#include <functional>
#include <vector>

#include "platform/gfx/renderer.h"

namespace saltmere {

class DamageFx final : public Component {
 public:
  // A ship burns while its health ratio is above 0 and below this.
  static constexpr float Threshold = 0.3f;

  // On a new child of the ship; length and height are in the ship's own units. Without a burned material
  // the hull is tinted.
  static DamageFx& Create(Node& ship, std::function<float()> healthRatio, MaterialPtr burnedMat, float length,
                          float deckHeight);

  DamageFx(Node& node, std::function<float()> healthRatio, MaterialPtr burnedMat)
      : Component(node), healthRatio(std::move(healthRatio)), burnedMat(std::move(burnedMat)) {}

  // For when the ship has been given other meshes.
  void HullChanged();
  bool Burning() const { return burning; }

 private:
  struct HullPart {
    Handle<Renderer> renderer;
    std::vector<MaterialPtr> originalMats;
  };

  void Update() override;
  void OnDisable() override { SetBurning(false); }
  void SetBurning(bool on);
  void CharHull(bool on);

  std::function<float()> healthRatio;
  MaterialPtr burnedMat;
  std::vector<HullPart> hull;
  bool burning = false;
};

}  // namespace saltmere

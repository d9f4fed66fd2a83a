/*
 * Sets a ship on fire when its health is low and puts the fire out again. Create builds the
 * particle systems and records the hull's materials; Update then compares the health with the
 * threshold each frame, and SetBurning acts only on a change, charring the hull and switching the
 * particles together.
 */
#include "client/fx/damage_fx.h"

#include "client/fx/fire_particles.h"
#include "client/ui/game_settings.h"
#include "platform/gfx/mesh_renderer.h"

namespace saltmere {
namespace {

// Over the pictures of ships.
constexpr int FireSortingOrder = 10;

}  // namespace

DamageFx& DamageFx::Create(Node& ship, std::function<float()> healthRatio, MaterialPtr burnedMat,
                           float length, float deckHeight) {
  Node& root = ship.AddChild("DamageFx");
  const auto points = DeckPoints(length, deckHeight);
  for (int i = 0; i < Count(points); ++i) {
    Node& spot = root.AddChild("Fire" + std::to_string(i), points[i]);
    for (const auto build : {BuildFlames, BuildEmbers, BuildSmoke}) {
      build(spot, DeckScales[i]).sortingOrder = FireSortingOrder;
    }
  }
  DamageFx& fire = root.Add<DamageFx>(std::move(healthRatio), std::move(burnedMat));
  fire.HullChanged();
  return fire;
}

void DamageFx::HullChanged() {
  // The true materials have to be back before the hull is recorded anew, or the burned one would
  // be kept as the original of parts that stay.
  if (burning) CharHull(false);
  hull.clear();
  for (MeshRenderer* part : GetNode().Parent()->GetAll<MeshRenderer>(Search::IncludeInactive)) {
    hull.push_back({part, part->materials});
  }
  if (burning) CharHull(true);
}

void DamageFx::Update() {
  const float ratio = healthRatio ? healthRatio() : 1;
  SetBurning(ratio > 0 && ratio < Threshold && GameSettings::DamageEffects());
}

void DamageFx::SetBurning(bool on) {
  if (burning == on) return;
  burning = on;
  CharHull(on);
  SetPlaying(GetNode(), on);
}

void DamageFx::CharHull(bool on) {
  for (const auto& [renderer, originalMats] : hull) {
    if (!renderer) continue;
    if (burnedMat) {
      // One burned material per slot, so a part with three materials gets it three times.
      renderer->materials = on ? std::vector(originalMats.size(), burnedMat) : originalMats;
    } else if (on) {
      renderer->colorOverride = BurnedTint;
    } else {
      renderer->ClearOverrides();
    }
  }
}

}  // namespace saltmere

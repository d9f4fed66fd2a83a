/*
 * Flies a harpoon with a trail from one point to another in a given time. Launch builds the node,
 * its model and its trail and then adds the component, whose Update moves it along a sine arc,
 * turns it along its path and removes the node shortly after arrival.
 */
#include "client/fx/harpoon_projectile.h"

#include <algorithm>

#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/model.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/trail_renderer.h"
#include "platform/gui/current.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

constexpr float MinDuration = 0.05f;
constexpr double Linger = 0.05;
constexpr float ArcHeight = 2;
// A smaller move says too little about the direction.
constexpr float LeastTurningMove = 0.01f;
constexpr float TrailLife = 0.25f;
constexpr float TrailWidth = 0.4f;
// A trail in the harpoon's own colour sinks into a blue sea; lightened, it keeps its hue and stands out.
constexpr float TrailLightening = 0.35f;
// Over the pictures of ships.
constexpr int TrailSortingOrder = 20;

// One material does for every harpoon, since the colours are set on each trail renderer and not
// here.
struct HarpoonTrail {
  MaterialPtr material = MakeMaterial({.name = "HarpoonTrail"});
};

}  // namespace

HarpoonProjectile& HarpoonProjectile::Launch(Scene& scene, Vec3 from, Vec3 to, const Color& bodyColor,
                                             float duration, std::optional<Color> trailColor,
                                             float trailWidth) {
  Resources& resources = Gui::GetResources();
  Node& node = scene.Create("Harpoon", from);
  node.LookAlong(to - from);
  // Without the model the harpoon still flies, as a bare trail.
  if (const Model* model = resources.FindModel("Models/Harpoon")) model->BuildUnder(node);
  for (MeshRenderer* body : node.GetAll<MeshRenderer>()) body->colorOverride = bodyColor;

  auto& trail = node.Add<TrailRenderer>(resources.Shared<HarpoonTrail>().material);
  trail.sortingOrder = TrailSortingOrder;
  trail.lifetime = TrailLife;
  trail.startWidth = TrailWidth;
  trail.widthMultiplier = trailWidth;
  trail.startColor = Lerp(trailColor.value_or(bodyColor), White, TrailLightening);
  trail.endColor = trail.startColor.WithAlpha(0);
  // With a duration of 0, Update would return at once each time and the harpoon would never be
  // removed.
  return node.Add<HarpoonProjectile>(from, to, std::max(duration, MinDuration));
}

void HarpoonProjectile::Update() {
  if (age >= duration) return;
  Node& node = GetNode();
  age += DeltaTime();
  const float t = Clamp01(age / duration);
  const Vec3 position = Lerp(from, to, t) + Up * (ArcHeight * std::sin(Pi * t));
  // Has to be read before SetPosition, while the node still stands where the last frame left it.
  const Vec3 move = position - node.Position();
  if (glm::length(move) > LeastTurningMove) node.LookAlong(move);
  node.SetPosition(position);
  if (age >= duration) node.DestroyAfter(Linger);
}

}  // namespace saltmere

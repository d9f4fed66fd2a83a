/*
 * Lets off a small firework at a point, in gold or in festive colours. SpawnFirework makes a root
 * node, hangs the sparks, the flash and, for gold, a halo under it as one-shot particle systems,
 * and has the root removed once they are done, so a caller has nothing to clean up.
 */
#include "client/fx/above_sprites.h"
#include "client/fx/fx_materials.h"
#include "client/fx/volley_trails.h"
#include "platform/scene/scene.h"

namespace saltmere::CannonVolley {
namespace {

// Has to exceed the longest particle life, 0.9 s in Burst, or the last sparks would be cut off.
constexpr double FireworkLife = 1.5;
// Each part bursts at its start and emits nothing after.
constexpr float PartCycle = 1;

ParticleSettings Burst(bool gold) {
  return {.duration = PartCycle,
          .lifetime = {0.5f, 0.9f},
          .speed = {3, 5.5f},
          .size = {0.12f, 0.24f},
          .color = gold ? StartColor({1, 0.72f, 0.2f}, {1, 0.92f, 0.55f}) : Festive(1),
          .gravity = 0.5f,
          .maxParticles = 40,
          .bursts = {{0, 28}},
          .shape = SphereShape(0.1f),
          .colorOverLife = Fade(0.9f),
          .sizeOverLife = EasedCurve({{0, 1}, {0.5f, 0.6f}, {0.7f, 1}, {1, 0}}),
          .trails = {0.25f, LinearCurve({{0, 0.6f}, {1, 0}})}};
}

ParticleSettings Flash(bool gold) {
  return {.duration = PartCycle,
          .lifetime = 0.2f,
          .size = 1.6f,
          .color = gold ? Color{1, 0.8f, 0.3f, 0.8f} : Color{0.6f, 1, 0.7f, 0.8f},
          .bursts = {{0, 1}},
          .colorOverLife = {.alphas = {{0, 1}, {1, 0}}}};
}

// Shares the speed, gravity and shape of Burst, so that the large faint dots spread along with the
// sparks.
ParticleSettings GoldHalo() {
  return {.duration = PartCycle,
          .lifetime = {0.45f, 0.8f},
          .speed = {3, 5.5f},
          .size = {0.5f, 0.8f},
          .color = {Color{1, 0.7f, 0.2f, 0.28f}, Color{1, 0.85f, 0.4f, 0.36f}},
          .gravity = 0.5f,
          .maxParticles = 30,
          .bursts = {{0, 18}},
          .shape = SphereShape(0.1f),
          .colorOverLife = Fade(0.7f, White, {1, 0.6f, 0.15f}),
          .sizeOverLife = EasedCurve({{0, 0.7f}, {0.3f, 1.15f}, {0.6f, 0.8f}, {1, 0}})};
}

}  // namespace

Node& SpawnFirework(Scene& scene, Vec3 position, bool gold) {
  Node& root = scene.Create(gold ? "GoldFirework" : "XmasFirework", position);
  const MaterialPtr& fire = GetFireMaterial();
  // Gold that is added to a blue sea turns white, so gold covers it instead.
  const MaterialPtr& sparks = gold ? SoftDotAlpha() : fire;
  PlayOnce(root, "Burst", Burst(gold), {sparks, -6});
  // Unlike the sparks, the flash uses the additive material in both colours.
  PlayOnce(root, "Flash", Flash(gold), {fire, -8});
  if (gold) PlayOnce(root, "Halo", GoldHalo(), {SoftDotAlpha(), -5});
  DrawAboveSprites(root);
  root.DestroyAfter(FireworkLife);
  return root;
}

}  // namespace saltmere::CannonVolley

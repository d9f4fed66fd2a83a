/*
 * Builds a burst from five particle parts under one root node, which is destroyed after BurstLife.
 * Spawn turns the size into a scale s, by which the settings functions multiply speeds, sizes and
 * emitter shapes, while counts and lifetimes stay fixed. AddPart gives the parts their common
 * duration and random rotation and starts them. The sorting orders run from the ring at the bottom
 * to the flash on top.
 */
#include "client/fx/snow_burst_fx.h"

#include "client/fx/fire_particles.h"
#include "client/fx/fx_materials.h"
#include "platform/scene/scene.h"

namespace saltmere::SnowBurstFx {
namespace {

// In seconds. The longest-lived particles, born at the start, last 2.6, so none is cut off.
constexpr double BurstLife = 6;
// Each part bursts at its start and emits nothing after.
constexpr float PartCycle = 1;
// The length of a snowman whose burst has the sizes below as they stand.
constexpr float BaseSize = 6;

// Whole at once, and until that share of its life.
Gradient FadeOut(float hold) { return {.alphas = {{0, 0}, {0.06f, 1}, {hold, 1}, {1, 0}}}; }

// Strong drag stops the cloud soon after it bursts out, and the slight negative gravity then lets
// it drift upwards.
ParticleSettings Cloud(float s) {
  return {.lifetime = {1.6f, 2.6f},
          .speed = {2.5f * s, 6.5f * s},
          .size = {2.2f * s, 3.8f * s},
          .color = {Color{0.97f, 0.98f, 1, 0.85f}, Color{0.82f, 0.9f, 1, 0.7f}},
          .gravity = -0.04f,
          .maxParticles = 60,
          .bursts = {{0, 30}},
          .shape = SphereShape(0.8f * s),
          .drag = 2.2f,
          .noise = {0.5f * s, 0.35f},
          .colorOverLife = FadeOut(0.3f),
          .sizeOverLife = EasedCurve({{0, 0.45f}, {0.25f, 1.05f}, {1, 1.6f}}),
          .angularSpeed = {-0.6f, 0.6f}};
}

// Starts from the edge of a circle, which Spawn lays flat, and so runs outwards as a ring.
ParticleSettings GroundPuff(float s) {
  return {.lifetime = {1.2f, 1.9f},
          .speed = {5 * s, 9 * s},
          .size = {1.4f * s, 2.4f * s},
          .color = {Color{0.95f, 0.97f, 1, 0.6f}, Color{0.8f, 0.9f, 1, 0.5f}},
          .maxParticles = 50,
          .bursts = {{0, 26}},
          .shape = CircleEdge(0.6f * s),
          .drag = 3,
          .colorOverLife = FadeOut(0.2f),
          .sizeOverLife = EasedCurve({{0, 0.6f}, {1, 1.7f}})};
}

// Thrown fastest and then pulled down by gravity. The limit of 220 leaves room for the whole burst
// of 160.
ParticleSettings Flakes(float s) {
  return {.lifetime = {1.4f, 2.6f},
          .speed = {4 * s, 11 * s},
          .size = {0.12f * s, 0.3f * s},
          .color = {White, Color{0.86f, 0.94f, 1}},
          .gravity = 0.35f,
          .maxParticles = 220,
          .bursts = {{0, 160}},
          .shape = SphereShape(0.6f * s),
          .drag = 1.6f,
          .noise = {0.9f * s, 0.8f},
          .colorOverLife = FadeOut(0.6f)};
}

// Fewer, larger and shorter-lived than the plain flakes, as glints among them.
ParticleSettings NeonFlakes(float s) {
  return {.lifetime = {0.9f, 1.8f},
          .speed = {3 * s, 9 * s},
          .size = {0.2f * s, 0.42f * s},
          .color = {Color{0.75f, 0.92f, 1, 0.9f}, Color{1, 1, 1, 0.8f}},
          .gravity = 0.25f,
          .maxParticles = 120,
          .bursts = {{0, 90}},
          .shape = SphereShape(0.6f * s),
          .drag = 1.6f,
          .noise = {0.7f * s, 0.8f},
          .colorOverLife = FadeOut(0.4f),
          .sizeOverLife = Twinkle};
}

// A single particle without speed. At s = 1 it grows from 7 * 0.4 = 2.8 to 7 * 1.3 = 9.1 within
// 0.35 seconds.
ParticleSettings Flash(float s) {
  return {.lifetime = 0.35f,
          .size = 7 * s,
          .color = Color{0.8f, 0.94f, 1, 0.85f},
          .maxParticles = 2,
          .bursts = {{0, 1}},
          .colorOverLife = FadeOut(0.15f),
          .sizeOverLife = EasedCurve({{0, 0.4f}, {1, 1.3f}})};
}

// Overwrites any duration and rotation in the settings. Returns the part's node, so that the
// caller can still place it.
Node& AddPart(Node& root, std::string name, ParticleSettings settings, const MaterialPtr& material,
              int order) {
  settings.duration = PartCycle;
  settings.rotation = AnyAngle;
  return PlayOnce(root, std::move(name), std::move(settings), {.material = material, .sortingOrder = order})
      .GetNode();
}

}  // namespace

Node& Spawn(Scene& scene, Vec3 position, float size) {
  // A size of 6 gives 1; a size of 3 would give 0.5 and is raised to 0.6, and a size of 20 is held
  // at 2.5.
  const float s = Clamp(size / BaseSize, 0.6f, 2.5f);
  Node& root = scene.Create("SnowBurst", Flat(position) + Up * (0.9f * s));
  AddPart(root, "SnowCloud", Cloud(s), GetSmokeMaterial(), 21);
  Node& ring = AddPart(root, "SnowRing", GroundPuff(s), GetSmokeMaterial(), 20);
  // Relative to the root: at s = 1 the ring is at 0.9 - 0.7 = 0.2, just above the water.
  ring.SetLocalPosition(Up * (-0.7f * s));
  ring.SetLocalRotation(AngleAxis(90, East));
  AddPart(root, "SnowFlakes", Flakes(s), SoftDotAlpha(), 22);
  AddPart(root, "SnowFlakesNeon", NeonFlakes(s), GetFireMaterial(), 23);
  AddPart(root, "SnowFlash", Flash(s), GetFireMaterial(), 24);
  root.DestroyAfter(BurstLife);
  return root;
}

}  // namespace saltmere::SnowBurstFx

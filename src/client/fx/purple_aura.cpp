/*
 * Gives a hull a soft halo and a fixed set of blinking lights, sized by the meshes below its node.
 * Start measures those meshes, creates one particle system for the halo and one for the lights,
 * and draws a place, period, phase and size for each light. The halo then runs by itself, while
 * LateUpdate writes the particles of the lights anew in every frame, so their state lives in the
 * array of lights and not in the particle system.
 */
#include "client/fx/purple_aura.h"

#include <algorithm>

#include "client/fx/fx_materials.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/particles/particle_system.h"

namespace saltmere {
namespace {

constexpr int SamplesPerMesh = 4000;
// Tested before a mesh is sampled, so the last mesh taken may overshoot it. Later meshes still
// widen the bounds.
constexpr int MaxSamples = 60'000;
// With no more samples than this, the lights are spread through the bounds.
constexpr int TooFewSamples = 100;
constexpr int MaxRedraws = 12;
// A design always gets the same lights.
constexpr uint64_t LightSeed = 4242;
constexpr float LightLifetime = 100'000;

// Each light is a small bright core and a larger soft glow.
struct LightLayer {
  Color color;
  float size;
};
constexpr std::array LightLayers{LightLayer{{0.92f, 0.62f, 1, 1}, 0.45f},
                                 LightLayer{{0.7f, 0.25f, 1, 0.45f}, 1.6f}};
// Nine lights of two layers each make 18 particles.
constexpr int LightParticles = PurpleAura::LightCount * Count(LightLayers);

// In the design's own space.
struct HullShape {
  Bounds bounds;
  std::vector<Vec3> vertices;
};

HullShape Measure(const Node& design) {
  HullShape shape;
  for (const MeshRenderer* part : design.GetAll<MeshRenderer>(Search::IncludeInactive)) {
    if (!part->mesh || part->mesh->Vertices().empty()) continue;
    const auto toDesign = [&](Vec3 point) { return design.ToLocal(part->GetNode().ToWorld(point)); };
    const Bounds& box = part->mesh->LocalBounds();
    // The bits of the number choose minimum or maximum for x, y and z: corner 5 is max x, min y,
    // max z. All eight are needed, because a rotated part's box is not spanned by two of its
    // corners.
    for (int corner = 0; corner < 8; ++corner) {
      shape.bounds.Include(toDesign(box.min + box.Size() * Vec3(corner & 1, corner >> 1 & 1, corner >> 2)));
    }
    if (Count(shape.vertices) >= MaxSamples) continue;
    const std::vector<MeshVertex>& vertices = part->mesh->Vertices();
    // Whole-number division: 3000 vertices give 0, raised to 1, and all are taken; 10,000 give a
    // stride of 2 and 5000 samples.
    const int stride = std::max(Count(vertices) / SamplesPerMesh, 1);
    for (int i = 0; i < Count(vertices); i += stride)
      shape.vertices.push_back(toDesign(vertices[i].position));
  }
  // Without any mesh a ship-sized box stands in, so that the halo and the lights still have a
  // size.
  if (shape.bounds.Empty()) shape.bounds = Bounds::Around({0, 1.5f, 0}, {1.5f, 1.5f, 4.5f});
  return shape;
}

float HullLength(const Bounds& bounds) { return std::max(bounds.Size().x, bounds.Size().z); }

ParticleSettings PurpleHalo(const Bounds& bounds) {
  const Vec3 size = bounds.Size();
  // Each particle is about as large as the hull and nearly transparent; the halo is their overlap.
  // At 5 a second and at most 5 seconds of life, no more than about 25 are due at once, within the
  // limit of 30.
  return {.prewarm = true,
          .playOnActivation = true,
          .space = ParticleSpace::Local,
          .scaling = ParticleScaling::Hierarchy,
          .lifetime = {3.5f, 5},
          .size = FloatRange(0.8f, 1.05f) * HullLength(bounds),
          .rotation = AnyAngle,
          .color = Color{0.62f, 0.22f, 1, 0.085f},
          .maxParticles = 30,
          .rateOverTime = 5,
          .shape = BoxShape(size * Vec3(0.4f, 0.4f, 0.5f), bounds.Center() + Up * (size.y / 10)),
          .colorOverLife = {.alphas = {{0, 0}, {0.35f, 1}, {0.65f, 1}, {1, 0}}},
          .angularSpeed = {-0.15f, 0.15f}};
}

// The lights are emitted by hand in LateUpdate; the limit leaves room for exactly the number it
// fills up to.
const ParticleSettings PurpleLights{
    .space = ParticleSpace::Local, .scaling = ParticleScaling::Hierarchy, .maxParticles = LightParticles};

// The lowest quarter of a hull is in or near the water, and is avoided.
Vec3 PointOnHull(Random& random, const Bounds& bounds, std::span<const Vec3> vertices) {
  const float low = bounds.min.y + bounds.Size().y / 4;
  Vec3 point = vertices[random.Range(0, Count(vertices))];
  // After 12 redraws the last point is taken whatever its height, so a hull with few high vertices
  // cannot hold up the loop. The list must not be empty, which PlaceLights ensures by its minimum.
  for (int i = 0; i < MaxRedraws && point.y < low; ++i) point = vertices[random.Range(0, Count(vertices))];
  return point;
}

Vec3 PointInBounds(Random& random, const Bounds& bounds) {
  const Vec3 share{random.Range(0.2f, 0.8f), random.Range(0.35f, 0.85f), random.Range(0.125f, 0.875f)};
  return bounds.min + bounds.Size() * share;
}

}  // namespace

void PurpleAura::Attach(Node& design) {
  if (!design.Get<PurpleAura>()) design.Add<PurpleAura>();
}

float PurpleAura::Blink(double time, float period, float phase) {
  constexpr Curve Flash = EasedCurve({{0, 0}, {0.18f, 1}, {0.32f, 1}, {0.52f, 0}});
  // With period 3 and phase 0, time 0.75 is a quarter of the cycle, where the light is at its full
  // 1; from 0.52 of the cycle on it is dark. The period must not be 0.
  const double cycles = time / period + phase / (2 * Pi);
  return Flash.At(static_cast<float>(cycles - std::floor(cycles)));
}

void PurpleAura::Start() {
  Node& design = GetNode();
  const HullShape shape = Measure(design);
  AddParticles(design, "PurpleHalo", PurpleHalo(shape.bounds), {GetFireMaterial()});
  system =
      AddParticles(design, "PurpleLights", PurpleLights, {TintedFire("PurpleLights", {2.4f, 2.4f, 2.4f})});
  PlaceLights(shape.bounds, shape.vertices);
}

void PurpleAura::PlaceLights(const Bounds& bounds, std::span<const Vec3> vertices) {
  // The draws happen in the order written, so adding or moving one shifts all the lights that
  // follow.
  Random random(LightSeed);
  for (Light& light : lights) {
    light = {.position = Count(vertices) > TooFewSamples ? PointOnHull(random, bounds, vertices)
                                                         : PointInBounds(random, bounds),
             .period = random.Range(2.4f, 3.8f),
             .phase = AnyAngle.Draw(random),
             .baseSize = random.Range(0.024f, 0.036f) * HullLength(bounds)};
  }
}

void PurpleAura::LateUpdate() {
  if (!system) return;
  while (system->ParticleCount() < LightParticles) system->Emit({.lifetime = LightLifetime});
  // The iterator is advanced without a check, so the refill above must come first.
  auto particle = system->Particles().begin();
  for (const Light& light : lights) {
    // Both layers share one brightness and so blink together. At 0 the alpha is 0 while the size
    // is still half.
    const float brightness = Blink(Time(), light.period, light.phase);
    for (const LightLayer& layer : LightLayers) {
      *particle++ = {.position = light.position,
                     .size = layer.size * light.baseSize * (0.5f + 0.55f * brightness),
                     .color = layer.color.WithAlpha(layer.color.a * brightness),
                     .lifetime = LightLifetime};
    }
  }
}

}  // namespace saltmere

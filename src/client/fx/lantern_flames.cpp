/*
 * Puts a burning candle into each lantern of a ship's model. Build finds the wick from the
 * lantern's centre and size, adds a node there and hangs flame, glow and smoke on it through
 * AddPart, which gives all three the same start and scaling. The sizes of the particles follow the
 * lantern's width, so the same settings fit lanterns of different sizes.
 */
#include "client/fx/lantern_flames.h"

#include <algorithm>

#include "client/fx/fx_materials.h"
#include "platform/particles/particle_system.h"

namespace saltmere::LanternFlames {
namespace {

// From the lantern's middle down to its wick, and from there up to its top, as shares of its height.
constexpr float WickDepth = 0.22f;
// Measured from the wick: -0.22 + 0.72 = 0.5, half the height above the middle, which is the
// lantern's top.
constexpr float TopHeight = 0.72f;

ParticleSettings Flame(float w, float h) {
  // Whichever is smaller limits the flame, so that it suits both a low and a narrow lantern. At
  // the default size it is min(0.168, 0.36) = 0.168. The fastest and longest-lived particle rises
  // 2 * 0.42 = 0.84 of this height, before noise.
  const float flameHeight = std::min(0.42f * h, 0.9f * w);
  return {.space = ParticleSpace::Local,
          .lifetime = {0.28f, 0.42f},
          .speed = {1.4f * flameHeight, 2 * flameHeight},
          .size = {0.26f * w, 0.36f * w},
          .color = {Color{1, 0.92f, 0.6f}, Color{1, 0.72f, 0.3f}},
          .maxParticles = 40,
          .rateOverTime = 45,
          .shape = ConeUp(4, 0.04f * w),
          .noise = {0.12f * w, 3, 2.5f},
          .colorOverLife = {.colors = {{0, {1, 0.97f, 0.85f}},
                                       {0.45f, {1, 0.7f, 0.2f}},
                                       {1, {0.9f, 0.3f, 0.06f}}},
                            .alphas = {{0, 0}, {0.12f, 1}, {0.6f, 0.75f}, {1, 0}}},
          .sizeOverLife = EasedCurve({{0, 0.8f}, {0.2f, 1}, {1, 0.15f}})};
}

ParticleSettings Glow(float w) {
  return {.space = ParticleSpace::Local,
          .lifetime = {0.25f, 0.4f},
          .size = {0.75f * w, 0.95f * w},
          .color = {Color{1, 0.6f, 0.2f, 0.22f}, Color{1, 0.75f, 0.35f, 0.32f}},
          .maxParticles = 10,
          .rateOverTime = 14,
          .colorOverLife = {.alphas = {{0, 0}, {0.3f, 1}, {1, 0}}}};
}

ParticleSettings Smoke(float w) {
  return {.lifetime = {1.6f, 2.4f},
          .speed = {0.5f, 0.8f},
          .size = {0.22f * w, 0.32f * w},
          .rotation = AnyAngle,
          .color = {Color{0.03f, 0.03f, 0.03f, 0.42f}, Color{0.08f, 0.07f, 0.07f, 0.32f}},
          .gravity = -0.02f,
          .maxParticles = 60,
          .rateOverTime = 16,
          .shape = ConeUp(3, 0.03f * w),
          .noise = {1, 0.6f, 0.4f, LinearCurve({{0, 0.05f}, {1, 0.45f}})},
          .colorOverLife = {.alphas = {{0, 0}, {0.15f, 1}, {0.6f, 0.45f}, {1, 0}}},
          .sizeOverLife = EasedCurve({{0, 0.5f}, {1, 3.2f}}),
          .angularSpeed = {-0.5f, 0.5f}};
}

Node& AddPart(Node& spot, std::string name, ParticleSettings settings, const ParticleLook& look) {
  // Prewarmed, so that a lantern is already burning when it first appears.
  settings.prewarm = true;
  settings.playOnActivation = true;
  settings.scaling = ParticleScaling::Hierarchy;
  return AddParticles(spot, std::move(name), std::move(settings), look).GetNode();
}

}  // namespace

void Build(Node& model, std::span<const Vec3> centers, std::span<const Vec3> sizes) {
  for (int i = 0; i < Count(centers); ++i) {
    const Vec3 size = HasIndex(sizes, i) ? sizes[i] : DefaultSize;
    // The narrower side counts, since the flame has to fit in both directions.
    const float width = std::min(size.x, size.z);
    Node& spot = model.AddChild("Lantern" + std::to_string(i), centers[i] - Up * (WickDepth * size.y));
    AddPart(spot, "Flame", Flame(width, size.y), {GetFireMaterial(), -4});
    AddPart(spot, "Glow", Glow(width), {GetFireMaterial(), -2});
    AddPart(spot, "Smoke", Smoke(width), {GetSmokeMaterial(), 4}).SetLocalPosition(Up * (TopHeight * size.y));
  }
}

}  // namespace saltmere::LanternFlames

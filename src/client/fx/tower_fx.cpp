/*
 * Builds two effects that play once, a muzzle flash and a blast, each from particle parts under a
 * root node that is destroyed after a set time. The flash uses fixed settings, while those of the
 * blast are worked out from its size at each call. Both go through AddPart, which sets the
 * emission time and the particle limit. In both the fire is drawn over the smoke.
 */
#include "client/fx/tower_fx.h"

#include <algorithm>

#include "client/fx/fx_materials.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"

namespace saltmere::TowerFx {
namespace {

// In seconds. The last smoke is born at 0.03 and lives up to 1.4, so it has faded long before.
constexpr double MuzzleLife = 3;
// The blast's smoke ends by 0.05 + 2.2 = 2.25 seconds.
constexpr double ExplosionLife = 4;
// How long each part goes on emitting; its bursts come early in that.
constexpr float MuzzleCycle = 1.2f;
constexpr float ExplosionCycle = 1.4f;
constexpr int FireOrder = 20;
constexpr int SmokeOrder = 19;
// For each part. The sparks are the first to reach it, at a size of about 11.4, where 22 * 0.8 *
// 11.4 is 200; a larger blast shows no more of them.
constexpr int MaxParticles = 200;

// Starts at its full alpha without fading in. For an alpha of 0.55, 0.44 is left at half of life.
Gradient Fade(const Color& start, const Color& middle, const Color& end, float alpha) {
  return {.colors = {{0, start}, {0.35f, middle}, {1, end}},
          .alphas = {{0, alpha}, {0.5f, 0.8f * alpha}, {1, 0}}};
}

Curve Grow(float from, float to) { return LinearCurve({{0, from}, {1, to}}); }

// The floor keeps a blast of size zero from having a shape without extent.
EmitterShape Sphere(float radius) { return SphereShape(std::max(radius, 0.01f)); }

// A small blast has as many particles as one of size 1.
int Scaled(float count, float factor) { return ToInt(count * std::max(factor, 1.0f)); }

const ParticleSettings MuzzleFlame{
    .lifetime = {0.12f, 0.25f},
    .speed = {1, 3},
    .size = {0.6f, 1.2f},
    .rotation = AnyAngle,
    .bursts = {{0, 8}},
    .shape = Sphere(0.15f),
    .colorOverLife = Fade({1, 0.97f, 0.8f}, {1, 0.65f, 0.2f}, {0.8f, 0.2f, 0.05f}, 1)};

// Bursts 0.03 seconds after the flame, so the flame shows first, and rises by its negative
// gravity.
const ParticleSettings MuzzleSmoke{
    .lifetime = {0.8f, 1.4f},
    .speed = {0.3f, 1},
    .size = {0.8f, 1.4f},
    .rotation = AnyAngle,
    .color = Color{0.55f, 0.52f, 0.5f, 0.55f},
    .gravity = -0.1f,
    .bursts = {{0.03f, 6}},
    .shape = Sphere(0.2f),
    .colorOverLife = Fade({0.7f, 0.68f, 0.65f}, {0.45f, 0.43f, 0.42f}, {0.3f, 0.3f, 0.3f}, 0.55f),
    .sizeOverLife = Grow(0.6f, 1.7f)};

ParticleSettings BlastFlame(float z) {
  return {.lifetime = {0.35f, 0.7f},
          .speed = {1.5f * z, 4.5f * z},
          .size = {0.9f * z, 1.8f * z},
          .rotation = AnyAngle,
          .gravity = -0.1f,
          .bursts = {{0, Scaled(18, 0.8f * z)}},
          .shape = Sphere(0.35f * z),
          .colorOverLife = Fade({1, 0.95f, 0.7f}, {1, 0.55f, 0.12f}, {0.7f, 0.15f, 0.04f}, 1),
          .sizeOverLife = Grow(0.6f, 1.4f)};
}

// Drawn as streaks along their flight, longer the faster they go, and pulled down by strong
// gravity.
ParticleSettings BlastSparks(float z) {
  return {.lifetime = {0.4f, 0.9f},
          .speed = {4 * z, 9 * z},
          .size = {0.08f * z, 0.18f * z},
          .color = {Color{1, 0.9f, 0.5f}, Color{1, 0.6f, 0.2f}},
          .gravity = 1.2f,
          .bursts = {{0, Scaled(22, 0.8f * z)}},
          .shape = Sphere(0.2f * z),
          .facing = ParticleFacing::Stretched,
          .velocityScale = 0.06f,
          .lengthScale = 1.5f};
}

// Dark, slower and longer-lived than the flame, and 0.05 seconds behind it, so it is what remains
// when the fire has gone.
ParticleSettings BlastSmoke(float z) {
  return {.lifetime = {1.2f, 2.2f},
          .speed = {0.5f * z, 1.5f * z},
          .size = {1.2f * z, 2.2f * z},
          .rotation = AnyAngle,
          .color = Color{0.12f, 0.1f, 0.09f, 0.75f},
          .gravity = -0.12f,
          .bursts = {{0.05f, Scaled(10, 0.7f * z)}},
          .shape = Sphere(0.4f * z),
          .colorOverLife = Fade({0.25f, 0.2f, 0.17f}, {0.15f, 0.13f, 0.12f}, {0.1f, 0.1f, 0.1f}, 0.75f),
          .sizeOverLife = Grow(0.5f, 1.8f)};
}

// Takes the settings by value, so the shared muzzle constants stay as they are. A particle limit
// set by the caller is overwritten.
void AddPart(Node& root, std::string name, ParticleSettings settings, float cycle,
             const MaterialPtr& material, int order) {
  settings.duration = cycle;
  settings.maxParticles = MaxParticles;
  PlayOnce(root, std::move(name), std::move(settings), {.material = material, .sortingOrder = order});
}

}  // namespace

// The position is used as given, height included.
Node& MuzzleFlash(Scene& scene, Vec3 position) {
  Node& root = scene.Create("Ates Efekti", position);
  AddPart(root, "Alev", MuzzleFlame, MuzzleCycle, GetFireMaterial(), FireOrder);
  AddPart(root, "Duman", MuzzleSmoke, MuzzleCycle, GetSmokeMaterial(), SmokeOrder);
  root.DestroyAfter(MuzzleLife);
  return root;
}

// The size multiplies speeds, particle sizes and radii, and 1 leaves them as written. Lifetimes do
// not depend on it, so ExplosionLife suits any size.
Node& Explosion(Scene& scene, Vec3 position, float size) {
  Node& root = scene.Create("Patlama Efekti", position);
  AddPart(root, "Alev", BlastFlame(size), ExplosionCycle, GetFireMaterial(), FireOrder);
  AddPart(root, "Kivilcim", BlastSparks(size), ExplosionCycle, GetFireMaterial(), FireOrder);
  AddPart(root, "Duman", BlastSmoke(size), ExplosionCycle, GetSmokeMaterial(), SmokeOrder);
  root.DestroyAfter(ExplosionLife);
  return root;
}

}  // namespace saltmere::TowerFx

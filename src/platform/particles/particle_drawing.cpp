#include "platform/gfx/quad_batch.h"
#include "platform/gfx/render_queue.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/waves.h"

namespace saltmere {
namespace {

constexpr int ParticleSlot = 0;
constexpr int TrailSlot = 1;
constexpr float FaintestAlpha = 1.0f / 255;

// From the middle of a quad to the middles of two of its sides.
struct HalfAxes {
  Vec3 right;
  Vec3 up;
};

HalfAxes Turned(Vec3 right, Vec3 up, float size, float rotation) {
  const float turns = rotation * (1 / (2 * Pi));
  const float sine = FineWave(turns) * size / 2;
  const float cosine = FineWave(turns + 0.25f) * size / 2;
  return {right * cosine - up * sine, right * sine + up * cosine};
}

HalfAxes Stretched(const ViewAxes& view, Vec3 velocity, float size, const ParticleSettings& settings) {
  const Vec3 seen = velocity - view.forward * glm::dot(velocity, view.forward);
  const float speed = glm::length(seen);
  const Vec3 along = speed > 0 ? seen / speed : view.right;
  const float length = size * settings.lengthScale + speed * settings.velocityScale;
  return {along * (length / 2), glm::cross(view.forward, along) * (size / 2)};
}

// A particle that faces the camera is brought toward it just far enough that no corner lies under the sea,
// so that a large one low over the water does not end in a straight edge there. Under an orthographic camera
// only its depth changes.
Vec3 AboveTheSea(Vec3 center, const HalfAxes& axes, Vec3 forward) {
  const float rise = -forward.y;
  const float sunk = std::abs(axes.right.y) + std::abs(axes.up.y) - center.y;
  return rise > 0 && sunk > 0 ? center - forward * (sunk / rise) : center;
}

struct SizeAndColor {
  float size = 0;
  Color color;
};

// The size is 0 for a particle that is not worth drawing.
SizeAndColor Appearance(const Particle& particle, const ParticleSettings& settings, float scale,
                        const Color& tint, float smallest) {
  const float life = particle.age / particle.lifetime;
  const float size = std::abs(particle.size * settings.sizeOverLife.At(life) * scale);
  // By its seed, so that the same ones are left out in every frame.
  const float lot = static_cast<float>(particle.seed) * 0x1p-32f;
  if (size == 0 || size * size < lot * smallest * smallest) return {};
  const Color color = particle.color * settings.colorOverLife.At(life) * tint;
  return {color.a < FaintestAlpha ? 0 : std::max(size, smallest), color};
}

float LargestFactor(const Curve& curve) {
  float largest = 1;
  for (const auto& key : curve.keys) largest = std::max(largest, key.value);
  return largest;
}

}  // namespace

Bounds ParticleSystem::WorldBounds() const {
  Bounds bounds;
  if (particles.empty()) return bounds;
  float largest = 0;
  for (const Particle& particle : particles) {
    bounds.Include(particle.position);
    largest = std::max(largest, particle.size);
  }
  for (const TrailHistory& history : histories) bounds.Include(history.back());
  const Frame frame = CurrentFrame();
  if (settings.space == ParticleSpace::Local) bounds = bounds.Transformed(frame.toWorld);
  return bounds.Grown(largest * LargestFactor(settings.sizeOverLife) * std::abs(frame.sizeScale));
}

void ParticleSystem::Submit(RenderQueue& queue) const {
  queue.AddQuads(*this, ParticleSlot);
  if (HasTrails()) queue.AddQuads(*this, TrailSlot);
}

void ParticleSystem::WriteQuads(int slot, QuadBatch& batch) const {
  if (slot == ParticleSlot) WriteParticles(batch);
  // Trails without a material of their own go with their particles.
  if (HasTrails() && slot == std::min(TrailSlot, Count(materials) - 1))
    WriteTrails(batch, DrawnColor(*materials[slot]));
}

void ParticleSystem::WriteParticles(QuadBatch& batch) const {
  const Frame frame = CurrentFrame();
  const bool local = settings.space == ParticleSpace::Local;
  const Color tint = DrawnColor(*materials[ParticleSlot]);
  const ViewAxes view =
      settings.facing == ParticleFacing::Horizontal ? ViewAxes{East, North, -Up} : batch.View();
  for (const Particle& particle : particles) {
    const auto [size, color] = Appearance(particle, settings, frame.sizeScale, tint, batch.SmallestSize());
    if (size == 0) continue;
    const HalfAxes axes =
        settings.facing != ParticleFacing::Stretched
            ? Turned(view.right, view.up, size, particle.rotation)
            : Stretched(view, local ? TransformVector(frame.toWorld, particle.velocity) : particle.velocity,
                        size, settings);
    const auto [right, up] = axes;
    const Vec3 at = local ? TransformPoint(frame.toWorld, particle.position) : particle.position;
    // What lies on the water may sink under it.
    const Vec3 center =
        settings.facing == ParticleFacing::Horizontal ? at : AboveTheSea(at, axes, view.forward);
    QuadVertex* out = batch.Append(1);
    *out++ = {center - right - up, {0, 0}, color};
    *out++ = {center - right + up, {0, 1}, color};
    *out++ = {center + right + up, {1, 1}, color};
    *out++ = {center + right - up, {1, 0}, color};
  }
}

void ParticleSystem::WriteTrails(QuadBatch& batch, const Color& tint) const {
  const Frame frame = CurrentFrame();
  const Mat4 toWorld = settings.space == ParticleSpace::Local ? frame.toWorld : Mat4();
  // The points slide from sample to sample, so that a trail keeps its length in between.
  const float slide = Clamp01(sinceTrailSample * TrailSegments / settings.trails.lifetime);
  for (size_t i = 0; i < histories.size(); ++i) {
    const Particle& particle = particles[i];
    const auto [size, color] = Appearance(particle, settings, frame.sizeScale, tint, batch.SmallestSize());
    if (size == 0) continue;
    std::array<RibbonPoint, TrailSegments + 1> ribbon;
    for (int k = 0; k <= TrailSegments; ++k) {
      const float along = static_cast<float>(k) / TrailSegments;
      const Vec3 point = k == 0 ? particle.position : Lerp(histories[i][k], histories[i][k - 1], slide);
      ribbon[k] = {TransformPoint(toWorld, point), size * settings.trails.width.At(along), color, along};
    }
    batch.AddRibbon(ribbon, batch.View().forward);
  }
}

}  // namespace saltmere

// Emits, moves and draws particles at its node. Disabled as a renderer, it goes on simulating.
#pragma once

#include <span>

#include "platform/gfx/renderer.h"
#include "platform/particles/particle_settings.h"

namespace saltmere {

// Position and velocity are in the system's space; size and colour are those at its start.
struct Particle {
  Vec3 position{};
  Vec3 velocity{};
  float size = 1;
  Color color = White;
  float lifetime = 1;
  // Counted up, not down: a float cannot take one frame off a very long life.
  float age = 0;
  float rotation = 0;
  float angularSpeed = 0;
  uint32_t seed = 0;

  float RemainingLifetime() const { return lifetime - age; }
};

// Systems of one material and sorting order are drawn together, in one call.
struct ParticleLook {
  MaterialPtr material;
  float sortingBias = 0;
  int sortingOrder = 0;
  // None is the particles' own.
  MaterialPtr trailMaterial;
};

class ParticleSystem final : public Renderer {
 public:
  ParticleSystem(Node& node, ParticleSettings settings, const ParticleLook& look);

  // Read afresh at every step, so a change made just after Play counts from the start.
  ParticleSettings settings;

  // These four also reach the systems below its node. Playing one that plays already changes nothing.
  void Play();
  // Lets the living particles finish.
  void Stop();
  void StopAndClear();
  void Clear();
  // From Play until Stop, or until the end of a duration that does not loop.
  bool IsPlaying() const { return playing; }

  // At once, playing or not.
  void Emit(int count);
  // As it is given, passing over the shape and the start settings.
  void Emit(const Particle& particle);

  // Oldest first, to read and to change; valid until the next step or emission.
  std::span<Particle> Particles() { return particles; }
  int ParticleCount() const { return Count(particles); }

  // The scene does this once a frame.
  void Step(float seconds);
  Bounds WorldBounds() const override;

 private:
  static constexpr int TrailSegments = 3;
  // Where a particle was at the last few samples, newest first.
  using TrailHistory = std::array<Vec3, TrailSegments + 1>;

  // The node's place in the world, under the system's scaling.
  struct Frame {
    Mat4 toWorld;
    Vec3 shapeScale;
    float sizeScale;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Simulate() override { Step(DeltaTime()); }
  void ClearOwn();
  bool HasTrails() const { return settings.trails.lifetime > 0; }
  Frame CurrentFrame() const;

  void Begin();
  void RemoveExpired(float seconds);
  void Move(float seconds);
  void SampleTrails(float seconds);
  void RunEmission(float seconds);
  void EmitAlongPath(float amount, float& carry, Vec3 travel, float seconds);
  void EmitBursts(double from, double to);
  Particle NewParticle(const Frame& frame);
  int Room() const { return settings.maxParticles - ParticleCount(); }

  void Submit(RenderQueue& queue) const override;
  void WriteQuads(int slot, QuadBatch& batch) const override;
  void WriteParticles(QuadBatch& batch) const;
  void WriteTrails(QuadBatch& batch, const Color& tint) const;

  std::vector<Particle> particles;
  // One for each particle when there are trails, from the step that follows its birth.
  std::vector<TrailHistory> histories;
  Random random;
  bool playing = false;
  bool begun = false;
  // Since emission began; negative during the start delay.
  double playTime = 0;
  float timeCarry = 0;
  float distanceCarry = 0;
  float noiseScroll = 0;
  float sinceTrailSample = 0;
  Vec3 lastPosition{};
};

// On a new child of the parent.
ParticleSystem& AddParticles(Node& parent, std::string name, ParticleSettings settings,
                             const ParticleLook& look);
// The same, playing from now on for one cycle.
ParticleSystem& PlayOnce(Node& parent, std::string name, ParticleSettings settings, const ParticleLook& look);

}  // namespace saltmere

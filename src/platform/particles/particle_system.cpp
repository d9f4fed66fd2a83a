/*
 * Runs a particle system from its start through emission and movement to the death of its
 * particles. Play and Stop merely set flags; Step does the work, restarting the clock if needed,
 * then sampling trails, removing the expired, moving the rest and emitting last. `particles` and
 * `histories` share their indices, so whatever removes or reorders one must do the same to the
 * other.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>

#include "platform/particles/waves.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

constexpr float Gravity = 9.81f;
constexpr float MinDuration = 0.01f;
constexpr float PrewarmStep = 1.0f / 15;
constexpr float MaxPrewarm = 10;

// A smooth field with each component within -1..1, and features about one unit wide.
Vec3 Turbulence(Vec3 p, float scroll) {
  const float a = RoughWave(0.43f * p.y + 0.29f * p.z + 0.5f * scroll);
  const float b = RoughWave(0.47f * p.z + 0.31f * p.x - 0.4f * scroll + 0.3f);
  const float c = RoughWave(0.41f * p.x + 0.37f * p.y + 0.3f * scroll + 0.7f);
  return Vec3(a + b * c, b + c * a, c + a * b) * 0.5f;
}

}  // namespace

ParticleSystem& AddParticles(Node& parent, std::string name, ParticleSettings settings,
                             const ParticleLook& look) {
  return parent.AddChild(std::move(name)).Add<ParticleSystem>(std::move(settings), look);
}

ParticleSystem& PlayOnce(Node& parent, std::string name, ParticleSettings settings,
                         const ParticleLook& look) {
  settings.looping = false;
  settings.playOnActivation = true;
  return AddParticles(parent, std::move(name), std::move(settings), look);
}

ParticleSystem::ParticleSystem(Node& node, ParticleSettings table, const ParticleLook& look)
    : Renderer(node, look.material), settings(std::move(table)), random(node.GetScene().GetRandom().Next()) {
  sortingBias = look.sortingBias;
  sortingOrder = look.sortingOrder;
  if (look.trailMaterial) materials.push_back(look.trailMaterial);
}

void ParticleSystem::Play() {
  for (ParticleSystem* system : GetNode().GetAll<ParticleSystem>()) {
    // A stopped system starts its clock over at the next Step; its living particles stay.
    if (!system->playing) system->begun = false;
    system->playing = true;
  }
}

void ParticleSystem::Stop() {
  for (ParticleSystem* system : GetNode().GetAll<ParticleSystem>()) system->playing = false;
}

void ParticleSystem::Clear() {
  for (ParticleSystem* system : GetNode().GetAll<ParticleSystem>()) system->ClearOwn();
}

void ParticleSystem::StopAndClear() {
  Stop();
  Clear();
}

void ParticleSystem::ClearOwn() {
  particles.clear();
  histories.clear();
}

void ParticleSystem::OnEnable() {
  playing |= settings.playOnActivation;
  begun = false;
}

void ParticleSystem::OnDisable() {
  playing = false;
  ClearOwn();
}

ParticleSystem::Frame ParticleSystem::CurrentFrame() const {
  const Node& owner = GetNode();
  if (settings.scaling == ParticleScaling::Hierarchy)
    return {owner.WorldMatrix(), Vec3(1), owner.WorldScale().x};
  // Under ShapeOnly the matrix carries no scale and `shapeScale` holds the world's: at a world
  // scale of 2, a sphere of radius 1 emits from radius 2, while a speed of 3 stays 3.
  const bool own = settings.scaling == ParticleScaling::Own;
  const Vec3 scale = own ? owner.LocalScale() : Vec3(1);
  return {MakeTransform(owner.Position(), owner.Rotation(), scale), own ? Vec3(1) : owner.WorldScale(),
          scale.x};
}

void ParticleSystem::Step(float seconds) {
  if (playing && !begun) Begin();
  if (!particles.empty()) {
    SampleTrails(seconds);
    RemoveExpired(seconds);
    Move(seconds);
  }
  // Last, because EmitAlongPath already gives its particles their age and path within this step;
  // moving them afterwards would count that time twice.
  if (playing) RunEmission(seconds);
}

void ParticleSystem::Begin() {
  // Set first: the prewarming below calls Step, which would otherwise begin again without end.
  begun = true;
  lastPosition = GetNode().Position();
  timeCarry = distanceCarry = 0;
  const bool prewarm = settings.prewarm && settings.looping;
  playTime = prewarm ? 0 : -settings.startDelay;
  if (!prewarm || !particles.empty()) return;
  // Long enough for the first ones born to be dying: a longest lifetime of 2 seconds takes about
  // 30 steps.
  const int steps = CeilToInt(std::min(settings.lifetime.max, MaxPrewarm) / PrewarmStep);
  for (int i = 0; i < steps; ++i) Step(PrewarmStep);
}

void ParticleSystem::SampleTrails(float seconds) {
  if (!HasTrails()) return histories.clear();
  // Particles born since the last step get a history filled with their current position, so their
  // trail starts with no length.
  for (size_t i = histories.size(); i < particles.size(); ++i)
    histories.emplace_back().fill(particles[i].position);
  if (sinceTrailSample >= settings.trails.lifetime / TrailSegments) {
    sinceTrailSample = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
      std::shift_right(histories[i].begin(), histories[i].end(), 1);
      histories[i].front() = particles[i].position;
    }
  }
  sinceTrailSample += seconds;
}

void ParticleSystem::RemoveExpired(float seconds) {
  size_t kept = 0;
  for (size_t i = 0; i < particles.size(); ++i) {
    particles[i].age += seconds;
    // With the same test in Emit, this keeps age / lifetime below 1 in Move. The survivors close
    // up in order, which leaves the oldest first.
    if (particles[i].age >= particles[i].lifetime) continue;
    if (kept != i) particles[kept] = particles[i];
    if (!histories.empty()) histories[kept] = histories[i];
    ++kept;
  }
  particles.resize(kept);
  if (!histories.empty()) histories.resize(kept);
  // A spent effect may linger for seconds, and there are thousands of them.
  if (kept == 0 && !playing) particles.shrink_to_fit();
}

void ParticleSystem::Move(float seconds) {
  Vec3 fall = Up * (-Gravity * settings.gravity * seconds);
  if (settings.space == ParticleSpace::Local) fall = InverseTransformVector(CurrentFrame().toWorld, fall);
  // An exponential makes the loss independent of the frame rate: with a drag of 1, two steps of
  // 0.5 keep 0.61 each, 0.37 together, as one step of 1 does.
  const float keptSpeed = std::exp(-settings.drag * seconds);
  const ParticleNoise& noise = settings.noise;
  const float push = noise.strength * seconds;
  noiseScroll += noise.scrollSpeed * seconds;
  for (Particle& particle : particles) {
    particle.velocity = (particle.velocity + fall) * keptSpeed;
    Vec3 step = particle.velocity * seconds;
    if (push != 0) {
      step += Turbulence(particle.position * noise.frequency, noiseScroll) *
              (push * noise.overLife.At(particle.age / particle.lifetime));
    }
    particle.position += step;
    particle.rotation += particle.angularSpeed * seconds;
  }
}

void ParticleSystem::RunEmission(float seconds) {
  const Vec3 travel = GetNode().Position() - lastPosition;
  // Updated even when nothing is emitted, or enabling emission later would release particles for
  // the whole distance moved meanwhile.
  lastPosition = GetNode().Position();
  // A step that crosses the end of the delay emits for its later part alone: from -0.05 to 0.05,
  // 0.05 seconds count.
  const double from = std::max(playTime, 0.0);
  playTime += seconds;
  const double to = settings.looping ? playTime : std::min<double>(playTime, settings.duration);
  if (!settings.looping && playTime >= settings.duration) playing = false;
  if (!settings.emissionEnabled || to <= from) return;

  EmitBursts(from, to);
  EmitAlongPath(settings.rateOverTime * static_cast<float>(to - from), timeCarry, travel, seconds);
  EmitAlongPath(settings.rateOverDistance * glm::length(travel), distanceCarry, travel, seconds);
}

void ParticleSystem::EmitBursts(double from, double to) {
  const double cycle = std::max(settings.duration, MinDuration);
  for (const ParticleBurst& burst : settings.bursts) {
    // Counts the firings strictly before a time, so consecutive steps neither miss nor repeat one.
    // With a cycle of 5 and a burst at 1, a step from 0.9 to 1.1 gives 1 - 0, and one from 0.9 to
    // 6.1 gives 2 - 0.
    const auto firedBefore = [&](double time) { return CeilToInt(std::max(time - burst.time, 0.0) / cycle); };
    Emit(burst.count * (firedBefore(to) - firedBefore(from)));
  }
}

void ParticleSystem::EmitAlongPath(float amount, float& carry, Vec3 travel, float seconds) {
  if (!(amount > 0)) return;
  const float owed = carry + amount;
  // The fraction is taken before the cap, so particles without room are dropped rather than owed.
  carry = owed - std::floor(owed);
  const int count = std::min(FloorToInt(owed), Room());
  if (count <= 0) return;
  const Frame frame = CurrentFrame();
  // The earliest come first. With a carry of 0.75 and an amount of 1.5, 2.25 are owed: two are
  // born, 0.83 and 0.17 of the step ago, and 0.25 is carried.
  for (int i = 1; i <= count; ++i) {
    // Each is born at the moment of the frame, and the point of its path, at which it fell due.
    const float shareSince = (owed - static_cast<float>(i)) / amount;
    Particle particle = NewParticle(frame);
    particle.age = shareSince * seconds;
    particle.position += particle.velocity * particle.age;
    // Local particles move with the node, so they need no shift back along its path.
    if (settings.space == ParticleSpace::World) particle.position -= travel * shareSince;
    Emit(particle);
  }
}

void ParticleSystem::Emit(int count) {
  count = std::min(count, Room());
  if (count <= 0) return;
  const Frame frame = CurrentFrame();
  for (int i = 0; i < count; ++i) Emit(NewParticle(frame));
}

void ParticleSystem::Emit(const Particle& particle) {
  if (Room() > 0 && particle.age < particle.lifetime) particles.push_back(particle);
}

Particle ParticleSystem::NewParticle(const Frame& frame) {
  const EmitterShape::Start start = settings.shape.Draw(random);
  // The fields draw from `random` in the order written, so reordering them changes what a given
  // seed yields.
  Particle particle{.position = start.position * frame.shapeScale,
                    .velocity = start.direction * settings.speed.Draw(random),
                    .size = settings.size.Draw(random),
                    .color = settings.color.Draw(random),
                    .lifetime = settings.lifetime.Draw(random),
                    .rotation = settings.rotation.Draw(random),
                    .angularSpeed = settings.angularSpeed.Draw(random),
                    .seed = static_cast<uint32_t>(random.Next())};
  if (settings.space == ParticleSpace::World) {
    particle.position = TransformPoint(frame.toWorld, particle.position);
    particle.velocity = TransformVector(frame.toWorld, particle.velocity);
  }
  return particle;
}

}  // namespace saltmere

/*
 * Works out particle velocities afresh in each frame from a particle's seed and age and the
 * movement of the emitter. ParticleFlinger first updates its smoothed speed and yaw rate, then
 * fills a Motion with what is common to the frame, and adds up the parts of that Motion for each
 * particle. No random choice is stored: a trait is hashed from the seed, so it comes out the same
 * in the next frame. RandomBurstEmitter is independent of this and only feeds a system with
 * particles at random intervals.
 */
#include "client/fx/particle_flinger.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace saltmere {
namespace {

constexpr float FullTurn = 2 * Pi;
// A floor for divisors, and the length below which a vector is taken to have no direction.
constexpr float Tiny = 0.01f;

// The number of a trait goes into its hash, so inserting or reordering entries changes the
// character of particles.
enum class Trait : uint32_t {
  FlingClass,
  FlingAge,
  FlingSide,
  FlingAngle,
  FlingLift,
  FlingSpeed,
  SwayFrequency,
  SwayPhase,
  SwayAmplitude,
  VerticalSpeed,
  Swirl,
  Wind,
  Turn,
};

// The same for the particle's whole life.
float TraitOf(const Particle& particle, Trait trait, float low = 0, float high = 1) {
  uint32_t x = particle.seed * 0x2C9277B5u + static_cast<uint32_t>(trait) * 0xAC564B05u + 12345u;
  x = (x ^ x >> 16) * 0x7FEB352Du;
  x = (x ^ x >> 15) * 0x846CA68Bu;
  x ^= x >> 16;
  // The low 24 bits fit a float exactly; scaled by 2 to the power of -24 they give a share from 0
  // to just under 1.
  return Lerp(low, high, static_cast<float>(x & 0xFFFFFF) * 0x1p-24f);
}

float LifeShare(const Particle& particle) { return particle.age / std::max(particle.lifetime, Tiny); }

// The parts of a particle's velocity in one frame.
struct Motion {
  Vec3 Drift(const Particle& p) const;
  std::optional<float> FlingAge(const Particle& p) const;
  Vec3 Fling(const Particle& p) const;
  Vec3 Swirl(const Particle& p) const;
  Vec3 Wind(const Particle& p) const;
  Vec3 Turn(const Particle& p) const;

  const FlingSettings& s;
  Vec3 right;
  Vec3 forward;
  // The middle of the ship, in the emitter's space.
  Vec3 pivot;
  float yawRate;
  double time;
};

Vec3 Motion::Drift(const Particle& p) const {
  const float phase =
      FullTurn * (TraitOf(p, Trait::SwayPhase) + p.age * TraitOf(p, Trait::SwayFrequency, 0.6f, 1.3f));
  const float sway = s.swayAmp * TraitOf(p, Trait::SwayAmplitude, 0.5f, 1.2f);
  // With the default speeds and riseRandom 0.8 the factor runs from 0.2 to 1.8, so particles sink
  // at 0.028 to 0.252.
  float rise =
      (s.riseSpeed - s.fallSpeed) * TraitOf(p, Trait::VerticalSpeed, 1 - s.riseRandom, 1 + s.riseRandom);
  if (s.riseSpeed <= 0) rise += std::cos(phase) * sway * 0.15f;
  if (s.droopStart > 0) {
    rise = SmoothStep(rise, -s.droopSpeed, (LifeShare(p) - s.droopStart) / std::max(1 - s.droopStart, Tiny));
  }
  return (right * std::sin(phase) + forward * (0.35f * std::cos(0.7f * phase))) * sway + Up * rise;
}

std::optional<float> Motion::FlingAge(const Particle& p) const {
  const float lot = TraitOf(p, Trait::FlingClass);
  // One lot is compared with running sums, so the classes cannot overlap. By default, below 0.3 is
  // flung at birth, below 0.5 soon after, below 0.6 early, and the other 0.4 never.
  if (lot < s.instantChance) return 0;
  if (lot < s.instantChance + s.anyChance) return TraitOf(p, Trait::FlingAge, s.anyMin, s.anyMax);
  if (lot < s.instantChance + s.anyChance + s.earlyChance)
    return TraitOf(p, Trait::FlingAge, s.earlyMin, s.earlyMax);
  return std::nullopt;
}

Vec3 Motion::Fling(const Particle& p) const {
  const std::optional<float> start = FlingAge(p);
  // A start of 0 is a real fling at birth; only an empty optional means none.
  if (!start || *start > LifeShare(p)) return {};
  const float side = TraitOf(p, Trait::FlingSide) < 0.5f ? -1 : 1;
  const float angle = TraitOf(p, Trait::FlingAngle, -55, 55) * DegToRad;
  const float lift = 0.35f * TraitOf(p, Trait::FlingLift, s.riseSpeed > 0 ? 0 : -0.15f, 1.2f);
  // The fling is at full strength when it starts and down to exp(-6), about 0.25 %, at the end of
  // life, however late it began.
  const float fade = std::exp(-6 * (LifeShare(p) - *start) / std::max(1 - *start, Tiny));
  return (right * (side * std::cos(angle)) + forward * std::sin(angle) + Up * lift) *
         (fade * TraitOf(p, Trait::FlingSpeed, s.minSpeed, s.maxSpeed));
}

Vec3 Motion::Swirl(const Particle& p) const {
  const float fromAxis = glm::length(Flat(p.position));
  if (s.swirlSpeed <= 0 || fromAxis <= Tiny) return {};
  // The cross product is as long as the distance from the vertical axis, so dividing by that
  // distance makes the speed the same at any radius. Close to the axis there is no direction to
  // take, hence the return above.
  return glm::cross(Up, p.position) * (s.swirlSpeed * TraitOf(p, Trait::Swirl, 0.6f, 1.3f) / fromAxis);
}

Vec3 Motion::Wind(const Particle& p) const {
  if (s.windAmp <= 0) return {};
  // Kept in double, so that the phase stays fine-grained as the time grows.
  const double beat = time * s.windFreq * FullTurn;
  const double wave = p.position.y * s.windWave;
  const auto across =
      static_cast<float>(std::sin(wave - beat) + 0.5 * std::sin(0.53 * wave - 1.7 * beat + 1.3));
  const auto along = static_cast<float>(0.35 * std::cos(0.8 * (wave - beat) + 0.7));
  float strength = Clamp01(p.age / 0.35f);
  // Equal heights, as in the defaults, switch the height limit off, and the wind blows at full
  // strength everywhere.
  if (s.windStartHeight < s.windFullHeight) {
    strength *= SmoothStep(0, 1, InverseLerp(s.windStartHeight, s.windFullHeight, p.position.y));
  }
  return (right * across + forward * along) * (strength * s.windAmp * TraitOf(p, Trait::Wind, 0.6f, 1.3f));
}

Vec3 Motion::Turn(const Particle& p) const {
  if (std::abs(yawRate) <= 0.02f) return {};
  const Vec3 aside = right * (s.turnWind * TraitOf(p, Trait::Turn, 0.7f, 1.3f));
  const Vec3 lag = glm::cross(p.position - pivot, Up) * s.turnLag;
  // Moving from zero by at most maxTurnPush caps the length of the push and keeps its direction.
  return MoveTowards(Vec3(), (aside + lag) * (yawRate * SmoothStep(0, 1, p.age / 1.2f)), s.maxTurnPush);
}

const Node& Topmost(const Node& node) { return node.Parent() ? Topmost(*node.Parent()) : node; }

}  // namespace

void ParticleFlinger::LateUpdate() {
  // Before anything else: a move made while no particle lived would count as that of one frame.
  MeasureMotion();
  if (!ps || ps->ParticleCount() == 0) return;
  const Node& node = GetNode();
  const bool local = ps->settings.space == ParticleSpace::Local;
  // In local space the node's own rotation turns the velocities, so fixed axes serve. Otherwise
  // the node's axes are flattened to the ground; one that points straight up leaves nothing, and
  // the velocities stay as they were.
  const Vec3 right = local ? East : Flat(node.Right());
  const Vec3 forward = local ? North : Flat(node.Forward());
  if (glm::length(right) < Tiny || glm::length(forward) < Tiny) return;

  const Motion motion{
      settings, Normalized(right), Normalized(forward), node.ToLocal(Topmost(node).Position()), yawRate,
      Time()};
  // The speed is measured in world units, so it is divided by the scale: speed 6, factor 0.5 and
  // scale 2 give 1.5 backwards.
  const Vec3 trail =
      -North * (std::max(settings.trailFactor, 0.0f) * shipSpeed / std::max(node.WorldScale().x, Tiny));
  for (Particle& particle : ps->Particles()) {
    particle.velocity = motion.Drift(particle) + motion.Fling(particle);
    if (local)
      particle.velocity += trail + motion.Swirl(particle) + motion.Wind(particle) + motion.Turn(particle);
  }
}

void ParticleFlinger::MeasureMotion() {
  const Pose now{GetNode().Position(), HeadingOf(GetNode().Forward())};
  const float dt = DeltaTime();
  // The first call has no earlier pose and only stores one. With a time step of zero the smoothed
  // values stay as they are.
  if (last && dt > 0) {
    shipSpeed = Lerp(shipSpeed, DistanceXZ(last->position, now.position) / dt, 0.2f);
    const float turn = DeltaAngle(last->yaw, now.yaw) * DegToRad / dt;
    // The rate is clamped before it is smoothed, so a sudden jump in heading counts as maxTurnRate
    // at most. The exponential makes the easing independent of the frame rate: with turnSmooth
    // 0.9, about 63 % of a change is reached after 0.9 seconds.
    yawRate = Lerp(yawRate, Clamp(turn, -settings.maxTurnRate, settings.maxTurnRate),
                   1 - std::exp(-dt / std::max(settings.turnSmooth, Tiny)));
  }
  last = now;
}

void RandomBurstEmitter::Schedule() { next = Time() + interval.Draw(GetScene().GetRandom()); }

void RandomBurstEmitter::Update() {
  if (Time() < next) return;
  // The next burst is timed from now, so a long frame yields one burst and not several to catch
  // up.
  Schedule();
  if (ps) ps->Emit(count);
}

}  // namespace saltmere

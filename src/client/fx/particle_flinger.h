// Two components for the node of a particle system: one makes its particles flutter, one emits in fits.
#pragma once

#include <optional>

#include "platform/particles/particle_system.h"

namespace saltmere {

// Ages are shares of a particle's life.
struct FlingSettings {
  // The shares of the particles that are flung at birth, soon after, and early in life; the rest never are.
  float instantChance = 0.3f;
  float anyChance = 0.2f;
  float anyMin = 0.01f;
  float anyMax = 0.09f;
  float earlyChance = 0.1f;
  float earlyMin = 0.1f;
  float earlyMax = 0.4f;
  float minSpeed = 4;
  float maxSpeed = 9;

  float swayAmp = 0.7f;
  float fallSpeed = 0.14f;
  float riseSpeed = 0;
  float riseRandom = 0.8f;
  // From this age on a particle eases into sinking; 0 is never.
  float droopStart = 0;
  float droopSpeed = 0.2f;

  // The rest counts only in a system's local space.
  float swirlSpeed = 0;
  // How far particles fall behind a moving emitter.
  float trailFactor = 0;
  // The wind travels upwards, by `windWave` radians a unit, and grows between the two heights.
  float windAmp = 0;
  float windFreq = 0.45f;
  float windWave = 1.6f;
  float windStartHeight = 0;
  float windFullHeight = 0;
  // How particles lag behind, and are pushed aside, when the emitter turns.
  float turnLag = 0.35f;
  float turnWind = 0.28f;
  float turnSmooth = 0.9f;
  float maxTurnRate = 2.5f;
  float maxTurnPush = 1.3f;
};

// Sets the velocity of every particle in every frame. A particle's character follows from its seed alone.
class ParticleFlinger final : public Component {
 public:
  explicit ParticleFlinger(Node& node, const FlingSettings& settings = {})
      : Component(node), settings(settings), ps(node.Get<ParticleSystem>()) {}

 private:
  struct Pose {
    Vec3 position;
    float yaw;
  };

  void LateUpdate() override;
  void MeasureMotion();

  FlingSettings settings;
  Handle<ParticleSystem> ps;
  std::optional<Pose> last;
  float shipSpeed = 0;
  // In radians a second.
  float yawRate = 0;
};

class RandomBurstEmitter final : public Component {
 public:
  explicit RandomBurstEmitter(Node& node, FloatRange interval = {0.2f, 0.9f}, int count = 2)
      : Component(node), interval(interval), count(count), ps(node.Get<ParticleSystem>()) {}

 private:
  void OnEnable() override { Schedule(); }
  void Update() override;
  void Schedule();

  FloatRange interval;
  int count;
  Handle<ParticleSystem> ps;
  double next = 0;
};

}  // namespace saltmere

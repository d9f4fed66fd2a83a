// A faint purple halo around a hull, and nine lights on it that blink each to its own rhythm.
#pragma once

#include <array>
#include <span>

#include "platform/gfx/bounds.h"
#include "platform/scene/node.h"

namespace saltmere {

class ParticleSystem;

class PurpleAura final : public Component {
 public:
  static constexpr int LightCount = 9;

  // Once for a node, however often it is called. The meshes below it are measured in the next frame.
  static void Attach(Node& design);
  // A light's brightness from 0 to 1. The phase is in radians.
  static float Blink(double time, float period, float phase);

  using Component::Component;

 private:
  struct Light {
    Vec3 position{};
    float period = 1;
    float phase = 0;
    float baseSize = 0;
  };

  void Start() override;
  void LateUpdate() override;
  void PlaceLights(const Bounds& bounds, std::span<const Vec3> vertices);

  Handle<ParticleSystem> system;
  std::array<Light, LightCount> lights;
};

}  // namespace saltmere

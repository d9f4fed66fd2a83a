// The lights of a New-Year ball, in a hue of its own: a halo, sparks, a beating core and two spinning stars.
#pragma once

#include "platform/particles/particle_system.h"

namespace saltmere {

class XmasGlow final : public Component {
 public:
  XmasGlow(Node& body, Renderer& ball, float ballSize);

 private:
  void Update() override;
  void UpdateStars();
  void UpdateCore();

  float ballSize;
  Color coreColor;
  Color starColor;
  // Seconds, from a random start.
  float starPhase;
  // Particles placed by hand, since those face the camera by themselves.
  Handle<ParticleSystem> core;
  Handle<ParticleSystem> stars;
};

}  // namespace saltmere

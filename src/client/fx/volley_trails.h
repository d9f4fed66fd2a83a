// The particles that trail each kind of cannonball, and the fireworks in which two kinds land.
#pragma once

#include <string>
#include <vector>

#include "client/fx/cannon_volley.h"
#include "platform/particles/particle_system.h"

namespace saltmere::CannonVolley {

struct Trail {
  std::string name;
  ParticleLook look;
  ParticleSettings settings;
};

std::vector<Trail> TrailsOf(Kind kind);

// Whole almost at once, has sunk to `mid` by the middle of a life, and ends unseen.
Gradient Fade(float mid, const Color& from = White, const Color& to = White);
// Green, white or red, and never a blend.
StartColor Festive(float alpha);

// Gold or festive. It removes itself.
Node& SpawnFirework(Scene& scene, Vec3 position, bool gold);

}  // namespace saltmere::CannonVolley

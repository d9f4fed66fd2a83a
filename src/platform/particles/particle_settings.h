// All that a particle system does, as one table. Times are seconds, rotations radians.
//
//   const ParticleSettings Embers{.lifetime = {0.8f, 1.6f},
//                                 .color = {Color{1, 0.9f, 0.5f}, Color{1, 0.5f, 0.15f}},
//                                 .rateOverTime = 14,
//                                 .shape = ConeUp(30, 0.3f),
//                                 .colorOverLife = {.alphas = {{0, 1}, {1, 0}}},
//                                 .sizeOverLife = EasedCurve({{0, 1}, {1, 0.2f}})};
#pragma once

#include <vector>

#include "platform/particles/curves.h"
#include "platform/particles/emitter_shape.h"

namespace saltmere {

// Whether particles stay where they were emitted, or move with their node.
enum class ParticleSpace { World, Local };

enum class ParticleScaling {
  // Shape, speeds and sizes follow the node's own scale,
  Own,
  // or its scale in the world;
  Hierarchy,
  // or the shape alone follows its scale in the world.
  ShapeOnly,
};

enum class ParticleFacing { Billboard, Horizontal, Stretched };

struct ParticleBurst {
  // Into each cycle.
  float time = 0;
  int count = 0;
};

// Turbulence: moves particles by up to `strength` units a second, and leaves their velocity alone.
struct ParticleNoise {
  float strength = 0;
  float frequency = 0.5f;
  float scrollSpeed = 0;
  // Multiplies the strength.
  Curve overLife;
};

// A ribbon behind each particle, in its colour, that dies with it.
struct ParticleTrails {
  // 0 is no trails.
  float lifetime = 0;
  // Times the particle's size, from the head to the tail.
  Curve width;
};

struct ParticleSettings {
  bool looping = true;
  float duration = 5;
  float startDelay = 0;
  // A looping system then starts as if it had long been playing.
  bool prewarm = false;
  // Also when it is built on an active node.
  bool playOnActivation = false;
  ParticleSpace space = ParticleSpace::World;
  ParticleScaling scaling = ParticleScaling::Own;

  FloatRange lifetime = 1;
  FloatRange speed = 0;
  FloatRange size = 1;
  FloatRange rotation = 0;
  StartColor color;
  // Times 9.81 downwards.
  float gravity = 0;
  // At the cap, new particles are dropped.
  int maxParticles = 1000;

  bool emissionEnabled = true;
  float rateOverTime = 0;
  // For each unit that the node moves in the world.
  float rateOverDistance = 0;
  std::vector<ParticleBurst> bursts;
  EmitterShape shape;

  // Speed falls by the factor e to the power of -drag each second.
  float drag = 0;
  ParticleNoise noise;
  // Both multiply the particle's own.
  Gradient colorOverLife;
  Curve sizeOverLife;
  FloatRange angularSpeed = 0;

  ParticleFacing facing = ParticleFacing::Billboard;
  // A stretched particle is as long as its speed times the one plus its size times the other.
  float velocityScale = 0;
  float lengthScale = 1;
  ParticleTrails trails;
};

}  // namespace saltmere

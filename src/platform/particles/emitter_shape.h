// Where particles start and which way they leave, in their node's own space.
#pragma once

#include "platform/core/random.h"

namespace saltmere {

// By default a point that emits along +z.
struct EmitterShape {
  enum class Kind { None, Sphere, Box, ConeUp, ConeForward, CircleEdge };

  struct Start {
    Vec3 position;
    Vec3 direction;
  };

  Kind kind = Kind::None;
  float radius = 0;
  // In degrees from a cone's axis, reached at the rim of its base.
  float angle = 0;
  Vec3 size{};
  Vec3 offset{};

  Start Draw(Random& random) const;
};

// From anywhere inside, outwards.
constexpr EmitterShape SphereShape(float radius) { return {EmitterShape::Kind::Sphere, radius}; }
// From anywhere inside, along +z.
constexpr EmitterShape BoxShape(Vec3 size, Vec3 offset = Vec3(0)) {
  return {EmitterShape::Kind::Box, 0, 0, size, offset};
}
constexpr EmitterShape ConeUp(float angle, float radius) {
  return {EmitterShape::Kind::ConeUp, radius, angle};
}
constexpr EmitterShape ConeForward(float angle, float radius) {
  return {EmitterShape::Kind::ConeForward, radius, angle};
}
// In the xy plane, outwards.
constexpr EmitterShape CircleEdge(float radius) { return {EmitterShape::Kind::CircleEdge, radius}; }

}  // namespace saltmere

/*
 * Picks a random start by the kind of shape; both cones share one helper and differ only in the
 * axes they pass to it.
 */
#include "platform/particles/emitter_shape.h"

#include "platform/scene/rotation.h"

namespace saltmere {
namespace {

EmitterShape::Start InCone(const EmitterShape& cone, Vec3 axis, Vec3 across, Random& random) {
  const Vec2 spot = random.InsideUnitCircle();
  // `outward` is as long as the spot's distance from the centre, so directions fan out: at 45
  // degrees and half the radius they lean by atan(0.5), about 27.
  const Vec3 outward = East * spot.x + across * spot.y;
  const float angle = cone.angle * DegToRad;
  return {cone.offset + outward * cone.radius,
          Normalized(axis * std::cos(angle) + outward * std::sin(angle))};
}

}  // namespace

EmitterShape::Start EmitterShape::Draw(Random& random) const {
  switch (kind) {
    case Kind::Sphere: {
      const Vec3 direction = random.OnUnitSphere();
      // The cube root spreads points evenly through the volume: an eighth of them fall within half
      // the radius.
      return {offset + direction * (radius * std::cbrt(random.Value())), direction};
    }
    case Kind::Box:
      return {offset + size * (Vec3{random.Value(), random.Value(), random.Value()} - 0.5f), North};
    case Kind::ConeUp: return InCone(*this, Up, North, random);
    case Kind::ConeForward: return InCone(*this, North, Up, random);
    case Kind::CircleEdge: {
      const float around = random.Range(0.0f, 2 * Pi);
      const Vec3 direction(std::cos(around), std::sin(around), 0);
      return {offset + direction * radius, direction};
    }
    case Kind::None: break;
  }
  return {offset, North};
}

}  // namespace saltmere

// Points and directions. x is east, y up and z north; headings are degrees clockwise from north.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/numbers.h"

namespace saltmere {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};

// The point of the sea's surface under a point.
constexpr Vec3 Flat(Vec3 point) { return {point.x, 0.0f, point.z}; }

constexpr float SqrDistanceXZ(Vec3 a, Vec3 b) {
  return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}
inline float DistanceXZ(Vec3 a, Vec3 b) { return std::sqrt(SqrDistanceXZ(a, b)); }

// A vector too short to have a direction gives zero, never NaN.
template <class Vector>
Vector Normalized(Vector vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : Vector{};
}

inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }

inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const float distance = glm::distance(from, to);
  return distance <= maxStep || distance == 0.0f ? to : from + (to - from) / distance * maxStep;
}

inline float HeadingOf(Vec3 direction) {
  return Repeat(std::atan2(direction.x, direction.z) * RadToDeg, 360.0f);
}

inline Vec3 DirectionOf(float heading) {
  return {std::sin(heading * DegToRad), 0.0f, std::cos(heading * DegToRad)};
}

}  // namespace saltmere

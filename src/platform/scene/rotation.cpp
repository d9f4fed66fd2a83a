/*
 * Builds, combines and takes apart rotations and transforms, giving a neutral result instead of
 * NaN where an axis, a direction or a matrix is degenerate.
 */
#include "platform/scene/rotation.h"

#include <glm/gtc/quaternion.hpp>

namespace saltmere {

Quat EulerRotation(float x, float y, float z) {
  return AngleAxis(y, Up) * AngleAxis(x, East) * AngleAxis(z, North);
}

Vec3 EulerAngles(Quat rotation) {
  const Vec3 forward = rotation * North;
  const float pitch = std::atan2(-forward.y, glm::length(Flat(forward))) * RadToDeg;
  const float heading = HeadingOf(forward);
  // A turn about z leaves +z in place, so pitch and heading come from forward alone, and undoing
  // them leaves the turn about z to be read from where east lands. Pitch stays within 90 degrees
  // of level before it wraps: (120, 0, 0) comes back as the equal rotation (60, 180, 180).
  const Vec3 right = glm::conjugate(EulerRotation(pitch, heading, 0)) * rotation * East;
  return {Repeat(pitch, 360), heading, Repeat(std::atan2(right.y, right.x) * RadToDeg, 360)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  axis = Normalized(axis);
  return axis == Vec3() ? Quat() : glm::angleAxis(degrees * DegToRad, axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  forward = Normalized(forward);
  if (forward == Vec3()) return {};
  Vec3 right = Normalized(glm::cross(up, forward));
  // With up parallel to forward the cross product vanishes, so another axis that cannot be
  // parallel to forward stands in.
  if (right == Vec3()) right = Normalized(glm::cross(std::abs(forward.z) < 0.9f ? North : Up, forward));
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Mat4 MakeTransform(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {glm::vec4(axes[0] * scale.x, 0), glm::vec4(axes[1] * scale.y, 0), glm::vec4(axes[2] * scale.z, 0),
          glm::vec4(position, 1)};
}

Vec3 InverseTransformVector(const Mat4& matrix, Vec3 vector) {
  const glm::mat3 axes(matrix);
  // A uniform scale of 1e-13 has a determinant near 1e-39, below the normal floats, and so also
  // gives zero.
  return std::isnormal(glm::determinant(axes)) ? glm::inverse(axes) * vector : Vec3();
}

}  // namespace saltmere

// Rotations and matrices of a left-handed world: +90 degrees about y turns +z to +x, and +90 about x lays a
// picture flat with its top to the north.
#pragma once

#include <glm/ext/matrix_float3x3.hpp>
#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>

#include "platform/core/vector.h"

namespace saltmere {

// The default of each changes nothing. In a * b, b acts first.
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 East{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 North{0.0f, 0.0f, 1.0f};

// In degrees: first about z, then x, then y.
Quat EulerRotation(float x, float y, float z);
// In the same convention, each within 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// Turns +z to the direction. A zero direction gives no rotation.
Quat LookRotation(Vec3 forward, Vec3 up = Up);
Quat Slerp(Quat from, Quat to, float t);

Mat4 MakeTransform(Vec3 position, Quat rotation, Vec3 scale);

inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
  return Vec3(matrix[0]) * vector.x + Vec3(matrix[1]) * vector.y + Vec3(matrix[2]) * vector.z;
}
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
  return TransformVector(matrix, point) + Vec3(matrix[3]);
}
// A matrix that flattens space gives zero.
Vec3 InverseTransformVector(const Mat4& matrix, Vec3 vector);

}  // namespace saltmere

// An axis-aligned box. It is empty until it is given a point.
#pragma once

#include <glm/common.hpp>

#include "platform/scene/rotation.h"

namespace saltmere {

struct Bounds {
  // Inverted limits, so that the first point included becomes both corners.
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  static Bounds Around(Vec3 center, Vec3 extents) { return {center - extents, center + extents}; }

  bool Empty() const { return min.x > max.x; }
  Vec3 Center() const { return Empty() ? Vec3() : (min + max) * 0.5f; }
  Vec3 Size() const { return Empty() ? Vec3() : max - min; }
  Vec3 Extents() const { return Size() * 0.5f; }

  void Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  Bounds Grown(float margin) const { return Empty() ? *this : Bounds{min - margin, max + margin}; }

  Bounds Transformed(const Mat4& matrix) const {
    // Center and Extents give zero for an empty box, which would otherwise turn into a point at
    // the matrix's translation.
    if (Empty()) return *this;
    // Absolute axes add up the farthest reach of the corners: extents (2, 1, 1) turned 90 degrees
    // about y become (1, 1, 2).
    const glm::mat3 reach(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
    return Around(TransformPoint(matrix, Center()), reach * Extents());
  }
};

}  // namespace saltmere

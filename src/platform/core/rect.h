// An axis-aligned rectangle, given by its least corner and its size.
#pragma once

#include "platform/core/vector.h"

namespace saltmere {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static constexpr Rect Centered(Vec2 center, float width, float height) {
    return {center.x - width / 2, center.y - height / 2, width, height};
  }

  constexpr float Right() const { return x + width; }
  constexpr float Bottom() const { return y + height; }
  constexpr Vec2 Position() const { return {x, y}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }

  // The right and bottom edges lie outside.
  constexpr bool Contains(Vec2 point) const {
    return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
  }
  constexpr bool Overlaps(const Rect& other) const {
    return other.Right() > x && other.x < Right() && other.Bottom() > y && other.y < Bottom();
  }

  constexpr Rect Moved(float dx, float dy) const { return {x + dx, y + dy, width, height}; }
  // About the origin, as a change of units does.
  constexpr Rect Scaled(float factor) const {
    return {x * factor, y * factor, width * factor, height * factor};
  }
  // A negative margin grows the rectangle.
  constexpr Rect Inset(float dx, float dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
  constexpr Rect Inset(float margin) const { return Inset(margin, margin); }

  bool operator==(const Rect&) const = default;
};

constexpr bool AnyContains(const auto& rects, Vec2 point) {
  for (const Rect& r : rects) {
    if (r.Contains(point)) return true;
  }
  return false;
}

}  // namespace saltmere

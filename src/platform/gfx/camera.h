// An orthographic camera. Screen points are pixels from the bottom left of the whole screen.
#pragma once

#include <optional>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/gfx/bounds.h"

namespace saltmere {

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

// It looks along its own +z.
struct Camera {
  Vec3 position{};
  Quat rotation{};
  // Half the height of the view, in world units.
  float orthographicSize = 5;
  float nearClip = 0.3f;
  float farClip = 1000;
  // The part of the screen that it fills, as fractions from the bottom left.
  Rect viewport{0, 0, 1, 1};
  // In pixels. Whoever owns the camera keeps it up to date.
  Vec2 screenSize{1280, 720};
  Color background = Black;

  Vec3 Forward() const { return rotation * North; }
  Vec3 Right() const { return rotation * East; }
  Vec3 Upward() const { return rotation * Up; }
  // The viewport in whole pixels, from the bottom left.
  Rect PixelRect() const;
  float Aspect() const;

  // z is the depth in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 point) const;
  // 0..1 across the viewport.
  Vec3 WorldToViewportPoint(Vec3 point) const;
  Ray ScreenPointToRay(Vec2 point) const;
  // The point at that height above the sea which shows at a screen point; nothing for a level camera.
  std::optional<Vec3> ScreenPointToSea(Vec2 point, float height = 0) const;

  // From the world to the cube of -1..1 that the view fills.
  Mat4 ViewProjection() const;
};

}  // namespace saltmere

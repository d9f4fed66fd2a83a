/*
 * Converts between world, viewport and screen pixels for an orthographic view. The aspect comes
 * from the rounded size in PixelRect, so points, rays and the projection agree on the pixels that
 * the view covers.
 */
#include "platform/gfx/camera.h"

namespace saltmere {

Rect Camera::PixelRect() const {
  // At least one pixel each way, so that a viewport of no size does not make Aspect divide by
  // zero.
  const Vec2 size = glm::max(glm::round(viewport.Size() * screenSize), Vec2(1));
  return {std::round(viewport.x * screenSize.x), std::round(viewport.y * screenSize.y), size.x, size.y};
}

float Camera::Aspect() const {
  const Rect pixels = PixelRect();
  return pixels.width / pixels.height;
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
  const Vec3 local = glm::conjugate(rotation) * (point - position);
  return {0.5f + local.x / (2 * orthographicSize * Aspect()), 0.5f + local.y / (2 * orthographicSize),
          local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
  const Vec3 inView = WorldToViewportPoint(point);
  const Rect pixels = PixelRect();
  return {pixels.Position() + Vec2(inView) * pixels.Size(), inView.z};
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
  const Rect pixels = PixelRect();
  // With orthographicSize 5 and a height of 720 pixels, 72 pixels are one world unit.
  const Vec2 offset = (point - pixels.Center()) * (2 * orthographicSize / pixels.height);
  return {position + rotation * Vec3(offset, nearClip), Forward()};
}

std::optional<Vec3> Camera::ScreenPointToSea(Vec2 point, float height) const {
  const auto [origin, direction] = ScreenPointToRay(point);
  if (std::abs(direction.y) < 1e-5f) return std::nullopt;
  return Flat(origin + direction * ((height - origin.y) / direction.y)) + Up * height;
}

Mat4 Camera::ViewProjection() const {
  const float halfDepth = (farClip - nearClip) / 2;
  // Depth runs from -1 at nearClip to 1 at farClip: for 2 and 10, halfDepth is 4, and 2 maps to
  // 0.5 - 1.5.
  const Mat4 projection =
      MakeTransform({0, 0, -1 - nearClip / halfDepth}, {},
                    1.0f / Vec3(orthographicSize * Aspect(), orthographicSize, halfDepth));
  const Quat inverse = glm::conjugate(rotation);
  return projection * MakeTransform(inverse * -position, inverse, Vec3(1));
}

}  // namespace saltmere

/*
 * Records where the node has been and draws it as a ribbon whose width and colour follow the age
 * of each point. LateUpdate drops and adds points; WriteQuads works out their look when drawing.
 */
#include "platform/gfx/trail_renderer.h"

#include "platform/gfx/quad_batch.h"

namespace saltmere {

void TrailRenderer::LateUpdate() {
  const double now = Time();
  std::erase_if(points, [&](const Point& point) { return now - point.time >= lifetime; });
  // Old points are dropped before this, so a trail that no longer emits still runs out.
  if (!emitting) return;
  // The newest point rides with the node until it is far enough from the one before it to stay.
  const int count = Count(points);
  // With a distance of 0.1 and points at 0 and 0.06, the second is replaced by the new one.
  if (count >= 2 &&
      glm::distance(points[count - 1].position, points[count - 2].position) < minPointDistance) {
    points.pop_back();
  }
  points.push_back({GetNode().Position(), now});
}

Bounds TrailRenderer::WorldBounds() const {
  Bounds bounds;
  for (const Point& point : points) bounds.Include(point.position);
  return bounds.Grown(std::max(startWidth, endWidth) * widthMultiplier / 2);
}

void TrailRenderer::WriteQuads(int slot, QuadBatch& batch) const {
  const Color tint = DrawnColor(*materials[slot]);
  std::vector<RibbonPoint> ribbon;
  ribbon.reserve(points.size());
  for (const Point& point : points) {
    // 0 for a new point, 1 at the end of its life: at age 0.15 of 0.3 it is 0.5.
    const float along = InverseLerp(0, lifetime, static_cast<float>(Time() - point.time));
    ribbon.push_back({point.position, Lerp(startWidth, endWidth, along) * widthMultiplier,
                      Lerp(startColor, endColor, along) * tint, along});
  }
  batch.AddRibbon(ribbon, batch.View().forward);
}

}  // namespace saltmere

/*
 * Turns the points into a ribbon for the batch and gives bounds that contain it, both through
 * WorldPoint so that they agree.
 */
#include "platform/gfx/line_renderer.h"

#include "platform/gfx/quad_batch.h"

namespace saltmere {

Bounds LineRenderer::WorldBounds() const {
  Bounds bounds;
  for (const Vec3& point : points) bounds.Include(WorldPoint(point));
  return bounds.Grown(width / 2);
}

void LineRenderer::WriteQuads(int slot, QuadBatch& batch) const {
  if (points.size() < 2) return;
  const Color tint = DrawnColor(*materials[slot]);
  std::vector<RibbonPoint> ribbon;
  ribbon.reserve(points.size());
  for (int i = 0; i < Count(points); ++i) {
    // Goes by index, not by length: the second of 5 points is at 0.25. The return above keeps the
    // divisor from being zero.
    const float along = static_cast<float>(i) / (Count(points) - 1);
    ribbon.push_back({WorldPoint(points[i]), width, Lerp(startColor, endColor, along) * tint, along});
  }
  batch.AddRibbon(ribbon, alignment == Alignment::View ? batch.View().forward : GetNode().Forward(), loop);
}

}  // namespace saltmere

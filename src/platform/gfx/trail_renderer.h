// Draws a ribbon along the way that its node has just come.
#pragma once

#include "platform/gfx/renderer.h"

namespace saltmere {

class TrailRenderer final : public Renderer {
 public:
  TrailRenderer(Node& node, MaterialPtr material) : Renderer(node, std::move(material)) {}

  // How many seconds of the way it shows.
  float lifetime = 0.3f;
  float minPointDistance = 0.1f;
  // From the node to the tail, in world units.
  float startWidth = 1;
  float endWidth = 0;
  float widthMultiplier = 1;
  Color startColor = White;
  Color endColor = White.WithAlpha(0);
  bool emitting = true;

  void Clear() { points.clear(); }
  Bounds WorldBounds() const override;

 private:
  struct Point {
    Vec3 position;
    double time;
  };

  void OnDisable() override { Clear(); }
  void LateUpdate() override;
  void WriteQuads(int slot, QuadBatch& batch) const override;

  // Oldest first.
  std::vector<Point> points;
};

}  // namespace saltmere

// Draws a band through a list of points.
#pragma once

#include "platform/gfx/renderer.h"

namespace saltmere {

class LineRenderer final : public Renderer {
 public:
  // Facing the camera, or lying in the node's xy plane.
  enum class Alignment { View, OwnPlane };

  LineRenderer(Node& node, MaterialPtr material) : Renderer(node, std::move(material)) {}

  std::vector<Vec3> points;
  bool worldSpace = false;
  bool loop = false;
  // In world units.
  float width = 1;
  Color startColor = White;
  Color endColor = White;
  Alignment alignment = Alignment::View;

  Bounds WorldBounds() const override;

 private:
  Vec3 WorldPoint(Vec3 point) const { return worldSpace ? point : GetNode().ToWorld(point); }
  void WriteQuads(int slot, QuadBatch& batch) const override;
};

}  // namespace saltmere

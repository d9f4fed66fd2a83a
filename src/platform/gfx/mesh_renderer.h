// Draws a mesh at its node.
#pragma once

#include "platform/gfx/mesh.h"
#include "platform/gfx/renderer.h"

namespace saltmere {

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer(Node& node, MeshPtr mesh, MaterialPtr material = nullptr)
      : Renderer(node, std::move(material)), mesh(std::move(mesh)) {}

  // Shared, so that many renderers can show one mesh without copying it. WorldBounds gives default
  // bounds while it is null.
  MeshPtr mesh;

  Bounds WorldBounds() const override;

 private:
  void Submit(RenderQueue& queue) const override;
};

}  // namespace saltmere

/*
 * Queues each part of the mesh on its own, since each may have another material, and moves the
 * local bounds into the world.
 */
#include "platform/gfx/mesh_renderer.h"

#include "platform/gfx/render_queue.h"

namespace saltmere {

Bounds MeshRenderer::WorldBounds() const {
  return mesh ? mesh->LocalBounds().Transformed(GetNode().WorldMatrix()) : Bounds();
}

void MeshRenderer::Submit(RenderQueue& queue) const {
  for (int part = 0; part < Count(mesh->Parts()); ++part) queue.AddMesh(*this, *mesh, part);
}

}  // namespace saltmere

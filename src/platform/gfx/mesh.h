// Triangles made by code or read from a model. (b - a) x (c - a) points out of a triangle's front.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/bounds.h"
#include "platform/gfx/geometry_buffer.h"
#include "platform/gfx/image.h"

namespace saltmere {

struct MeshVertex {
  Vec3 position{};
  Vec2 uv{};
  Pixel color{255, 255, 255, 255};
  Vec3 normal{};
};

// A run of indices that one material draws.
struct MeshPart {
  int firstIndex = 0;
  int indexCount = 0;
};

// It needs no window until it is first drawn.
class Mesh {
 public:
  // Without parts it is one whole.
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<MeshPart> parts = {});

  const std::vector<MeshVertex>& Vertices() const { return vertices; }
  const std::vector<uint32_t>& Indices() const { return indices; }
  const std::vector<MeshPart>& Parts() const { return parts; }
  const Bounds& LocalBounds() const { return bounds; }

  // They may be changed until the next draw. Whoever moves them recalculates the bounds.
  std::span<MeshVertex> EditVertices();
  void RecalculateNormals();
  void RecalculateBounds();

  // Up to date on the device.
  GeometryBuffer& Buffer(Gpu& gpu) const;
  // Of every mesh's vertices on the device.
  static const std::vector<VertexAttribute>& Layout();

 private:
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<MeshPart> parts;
  Bounds bounds;
  mutable GeometryBuffer buffer;
  mutable bool stale = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Renderers that share one mesh and material cost one draw call together, so make each of these once.

// One unit wide in the xy plane, facing -z: upright for a camera whose rotation it has.
MeshPtr MakeQuadMesh();
// One unit across.
MeshPtr MakeSphereMesh(int segments = 10, int rings = 6);

}  // namespace saltmere

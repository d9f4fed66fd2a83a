/*
 * Holds triangles in memory and copies them to the device only when Buffer is asked for them.
 * EditVertices marks the device's copy as stale, and the next Buffer call renews it. Bounds are
 * worked out at construction and afterwards only on request. The two makers at the end build their
 * vertices and indices first and hand them to the constructor.
 */
#include "platform/gfx/mesh.h"

namespace saltmere {

Mesh::Mesh(std::vector<MeshVertex> meshVertices, std::vector<uint32_t> meshIndices,
           std::vector<MeshPart> meshParts)
    : vertices(std::move(meshVertices)),
      indices(std::move(meshIndices)),
      parts(std::move(meshParts)),
      buffer(Layout(), GeometryBuffer::Usage::Static) {
  if (parts.empty()) parts.push_back({0, Count(indices)});
  RecalculateBounds();
}

std::span<MeshVertex> Mesh::EditVertices() {
  stale = true;
  return vertices;
}

void Mesh::RecalculateNormals() {
  for (MeshVertex& vertex : EditVertices()) vertex.normal = {};
  // The cross product is twice the triangle's area long, so large triangles count for more in a
  // shared corner's normal.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    MeshVertex& a = vertices[indices[i]];
    MeshVertex& b = vertices[indices[i + 1]];
    MeshVertex& c = vertices[indices[i + 2]];
    const Vec3 weighted = glm::cross(b.position - a.position, c.position - a.position);
    for (MeshVertex* corner : {&a, &b, &c}) corner->normal += weighted;
  }
  // A vertex that no triangle uses has a zero sum, which cannot be normalized, so it gets Up.
  for (MeshVertex& vertex : vertices)
    vertex.normal = vertex.normal == Vec3() ? Up : glm::normalize(vertex.normal);
}

void Mesh::RecalculateBounds() {
  bounds = {};
  for (const MeshVertex& vertex : vertices) bounds.Include(vertex.position);
}

const std::vector<VertexAttribute>& Mesh::Layout() {
  // Must follow the order and types of MeshVertex's members; the colour is four bytes, the rest
  // floats.
  static const std::vector<VertexAttribute> layout{{3}, {2}, {4, true}, {3}};
  return layout;
}

GeometryBuffer& Mesh::Buffer(Gpu& gpu) const {
  // Also uploads when the buffer belongs to another context.
  if (stale || !buffer.UploadedTo(gpu)) buffer.Upload(gpu, vertices, indices);
  stale = false;
  return buffer;
}

MeshPtr MakeQuadMesh() {
  std::vector<MeshVertex> vertices;
  for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
    vertices.push_back({.position = Vec3(uv - 0.5f, 0), .uv = uv, .normal = -North});
  }
  std::vector<uint32_t> indices;
  AppendQuadIndices(indices, 0);
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

MeshPtr MakeSphereMesh(int segments, int rings) {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  for (int ring = 0; ring <= rings; ++ring) {
    // The last column repeats the first one's places with u = 1, so that a texture closes at the
    // seam: 10 segments and 6 rings make 11 * 7 = 77 vertices.
    for (int segment = 0; segment <= segments; ++segment) {
      const Vec2 uv = Vec2(segment, ring) / Vec2(segments, rings);
      // Ring 0 is the bottom pole, where the sine is 0 and the cosine 1, which gives -Up.
      const Vec3 normal = DirectionOf(-360 * uv.x) * std::sin(Pi * uv.y) - Up * std::cos(Pi * uv.y);
      const uint32_t here = vertices.size();
      const uint32_t above = here + segments + 1;
      vertices.push_back({.position = normal * 0.5f, .uv = uv, .normal = normal});
      if (ring < rings && segment < segments) {
        indices.insert(indices.end(), {here, above, above + 1, here, above + 1, here + 1});
      }
    }
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace saltmere

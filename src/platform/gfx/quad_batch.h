// Gathers a frame's sprites, particles and ribbons as quads in world space, to be sent to the device at once.
#pragma once

#include <span>
#include <vector>

#include "platform/gfx/geometry_buffer.h"

namespace saltmere {

struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

struct RibbonPoint {
  Vec3 position;
  float width;
  Color color;
  // The texture's u here.
  float along;
};

struct ViewAxes {
  Vec3 right;
  Vec3 up;
  Vec3 forward;
};

class QuadBatch {
 public:
  // The order of a quad's vertices.
  static constexpr Vec2 Corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

  void Begin(const ViewAxes& axes, float smallest = 0);
  const ViewAxes& View() const { return view; }
  // The width in world units below which a particle is not worth a quad of its own.
  float SmallestSize() const { return smallestSize; }
  int QuadCount() const { return quadCount; }

  // Four vertices for each quad, to be filled before the next call.
  QuadVertex* Append(int quads) {
    const size_t first = quadCount * VerticesPerQuad;
    quadCount += quads;
    if (vertices.size() < quadCount * VerticesPerQuad) vertices.resize(quadCount * VerticesPerQuad * 3 / 2);
    return vertices.data() + first;
  }
  // The band lies at right angles to `normal`.
  void AddRibbon(std::span<const RibbonPoint> points, Vec3 normal, bool loop = false);

  void Upload(Gpu& gpu);
  void Draw(Gpu& gpu, int firstQuad, int quads) const;
  // Of the quads' vertices on the device.
  static const std::vector<VertexAttribute>& Layout();

 private:
  static constexpr size_t VerticesPerQuad = 4;

  ViewAxes view{};
  float smallestSize = 0;
  // Both only ever grow.
  std::vector<QuadVertex> vertices;
  std::vector<uint32_t> indices;
  int quadCount = 0;
  GeometryBuffer buffer{Layout(), GeometryBuffer::Usage::Stream};
};

}  // namespace saltmere

// Indexed triangles on the graphics device.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/gpu.h"

namespace saltmere {

// The attributes of a vertex are packed in order; the first has `layout(location = 0)`.
struct VertexAttribute {
  int components;
  // Bytes that the shader reads as 0..1, in place of floats.
  bool bytes = false;
};

// The layout's code in DrawCombination's terms, with that many vec4s an instance.
uint64_t LayoutCode(std::span<const VertexAttribute> layout, int instanceVectors);

class GeometryBuffer {
 public:
  // Stream is for contents that change every frame.
  enum class Usage { Static, Stream };

  GeometryBuffer(std::vector<VertexAttribute> layout, Usage usage)
      : layout(std::move(layout)), usage(usage) {}

  // Replaces the contents.
  template <class Vertex>
  void Upload(Gpu& gpu, const std::vector<Vertex>& vertices, std::span<const uint32_t> indices) {
    Upload(gpu, std::as_bytes(std::span(vertices)), sizeof(Vertex), indices);
  }
  void Upload(Gpu& gpu, std::span<const std::byte> vertices, int stride, std::span<const uint32_t> indices);
  // Keeps the indices of the last upload.
  void ReplaceVertices(std::span<const std::byte> vertices);
  bool UploadedTo(const Gpu& gpu) const { return vertexArray.BelongsTo(gpu); }

  // One draw call, with the shader, state and textures that are set.
  void Draw(Gpu& gpu, int firstIndex, int indexCount) const;
  // The same, once for each instance. An instance is a run of vec4 attributes that follow the vertex's own.
  void DrawInstances(Gpu& gpu, int firstIndex, int indexCount, std::span<const std::byte> instances,
                     int stride);

 private:
  void DescribeLayout(int stride) const;

  std::vector<VertexAttribute> layout;
  Usage usage;
  GpuObject vertexArray;
  GpuObject vertexBuffer;
  GpuObject indexBuffer;
  GpuObject instanceBuffer;
};

// The two triangles of four vertices that run around a quad.
inline void AppendQuadIndices(std::vector<uint32_t>& indices, uint32_t first) {
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace saltmere

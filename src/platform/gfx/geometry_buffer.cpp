/*
 * Keeps vertices and indices in OpenGL buffers and draws them as triangles. Upload must come
 * first, as it creates the vertex array and records the layout in it; ReplaceVertices and both
 * draws build on that. Each draw first asks the Gpu whether to drop it, and reports its triangles
 * and layout code afterwards.
 */
#include "platform/gfx/geometry_buffer.h"

#include <GLES3/gl3.h>

namespace saltmere {
namespace {

// OpenGL takes an offset into the bound buffer as a pointer.
const void* BufferOffset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

// Each attribute takes three bits: its components less one, and 4 for bytes. Three floats and then
// four bytes give 2 + (7 << 3) = 58. Sixteen attributes fill the 48 bits below the instance
// vectors, and bit 63 marks a layout that has any.
uint64_t LayoutCode(std::span<const VertexAttribute> layout, int instanceVectors) {
  uint64_t code = 0;
  for (int i = 0; i < Count(layout) && i < 16; ++i)
    code |= uint64_t((layout[i].components - 1) | (layout[i].bytes << 2)) << (3 * i) | uint64_t{1} << 63;
  return code | uint64_t(instanceVectors) << 48;
}

void GeometryBuffer::Upload(Gpu& gpu, std::span<const std::byte> vertices, int stride,
                            std::span<const uint32_t> indices) {
  const bool fresh = vertexArray.Ensure(gpu, GpuObject::Kind::VertexArray);
  vertexBuffer.Ensure(gpu, GpuObject::Kind::Buffer);
  indexBuffer.Ensure(gpu, GpuObject::Kind::Buffer);
  // The vertex array stores the index buffer's binding, so it must be bound before that buffer.
  glBindVertexArray(vertexArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Name());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Name());
  const GLenum hint = usage == Usage::Static ? GL_STATIC_DRAW : GL_STREAM_DRAW;
  glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), hint);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(indices)), indices.data(), hint);
  // The attributes refer to the buffer's name, which stays the same when its contents are
  // replaced, so describing them once for each vertex array is enough.
  if (fresh) DescribeLayout(stride);
}

void GeometryBuffer::ReplaceVertices(std::span<const std::byte> vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Name());
  glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), GL_STREAM_DRAW);
}

void GeometryBuffer::DescribeLayout(int stride) const {
  size_t offset = 0;
  for (int location = 0; location < Count(layout); ++location) {
    const auto [components, bytes] = layout[location];
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, bytes ? GL_UNSIGNED_BYTE : GL_FLOAT, bytes, stride,
                          BufferOffset(offset));
    offset += components * (bytes ? 1 : sizeof(float));
  }
}

void GeometryBuffer::Draw(Gpu& gpu, int firstIndex, int indexCount) const {
  if (indexCount <= 0 || gpu.DropsDraw()) return;
  glBindVertexArray(vertexArray.Name());
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, BufferOffset(firstIndex * sizeof(uint32_t)));
  gpu.CountDrawCall(indexCount / 3, LayoutCode(layout, 0));
}

void GeometryBuffer::DrawInstances(Gpu& gpu, int firstIndex, int indexCount,
                                   std::span<const std::byte> instances, int stride) {
  if (gpu.DropsDraw()) return;
  constexpr int AttributeSize = 4 * sizeof(float);
  const int instanceCount = Count(instances) / stride;
  const bool fresh = instanceBuffer.Ensure(gpu, GpuObject::Kind::Buffer);
  glBindVertexArray(vertexArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Name());
  glBufferData(GL_ARRAY_BUFFER, std::ssize(instances), instances.data(), GL_STREAM_DRAW);
  // The vec4s take the locations after the vertex's own: a stride of 32 adds two. The divisor of 1
  // moves them on once for each instance instead of each vertex.
  for (int offset = 0, location = Count(layout); fresh && offset < stride;
       offset += AttributeSize, ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offset));
    glVertexAttribDivisor(location, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                          BufferOffset(firstIndex * sizeof(uint32_t)), instanceCount);
  gpu.CountDrawCall(indexCount / 3 * instanceCount, LayoutCode(layout, stride / AttributeSize));
}

}  // namespace saltmere

/*
 * Collects quads in memory for a frame and draws runs of them from one buffer. Begin resets the
 * count, AddRibbon and its like append vertices, Upload sends them to the device, and Draw then
 * takes ranges counted in quads. The indices follow a fixed pattern, so they are rebuilt only when
 * there are too few.
 */
#include "platform/gfx/quad_batch.h"

namespace saltmere {
namespace {

constexpr int IndicesPerQuad = 6;
// A software device fills one piece of a long run while it places the next.
constexpr int MaxQuadsPerCall = 7500;

// From a point of a ribbon to its edge.
Vec3 HalfWidthAt(std::span<const RibbonPoint> points, int index, Vec3 normal, bool loop) {
  const int count = Count(points);
  // A loop wraps around at its ends, while an open ribbon uses the end point itself: of 4 points,
  // index 0 looks at 3 and 1, or at 0 and 1.
  const int before = index > 0 ? index - 1 : loop ? count - 1 : index;
  const int after = index < count - 1 ? index + 1 : loop ? 0 : index;
  return Normalized(glm::cross(normal, points[after].position - points[before].position)) *
         (points[index].width / 2);
}

}  // namespace

void QuadBatch::Begin(const ViewAxes& axes, float smallest) {
  view = axes;
  smallestSize = smallest;
  quadCount = 0;
}

void QuadBatch::AddRibbon(std::span<const RibbonPoint> points, Vec3 normal, bool loop) {
  const int count = Count(points);
  if (count < 2) return;
  // A loop has one more segment, from the last point back to the first: 4 points make 4 quads
  // instead of 3.
  const int segments = loop ? count : count - 1;
  QuadVertex* out = Append(segments);
  Vec3 fromSide = HalfWidthAt(points, 0, normal, loop);
  for (int i = 0; i < segments; ++i) {
    const int next = i + 1 < count ? i + 1 : 0;
    const RibbonPoint& from = points[i];
    const RibbonPoint& to = points[next];
    const Vec3 toSide = HalfWidthAt(points, next, normal, loop);
    *out++ = {from.position - fromSide, {from.along, 0}, from.color};
    *out++ = {from.position + fromSide, {from.along, 1}, from.color};
    *out++ = {to.position + toSide, {to.along, 1}, to.color};
    *out++ = {to.position - toSide, {to.along, 0}, to.color};
    // The next quad starts on the very edge where this one ended, so bends show no gap.
    fromSide = toSide;
  }
}

void QuadBatch::Upload(Gpu& gpu) {
  if (quadCount == 0) return;
  const auto used = std::as_bytes(std::span(vertices).first(quadCount * VerticesPerQuad));
  if (buffer.UploadedTo(gpu) && quadCount * IndicesPerQuad <= Count(indices))
    return buffer.ReplaceVertices(used);

  indices.clear();
  // Covers all the quads that `vertices` has room for, not just those in use, so that a somewhat
  // larger batch later needs no new indices.
  for (size_t first = 0; first < vertices.size(); first += VerticesPerQuad) AppendQuadIndices(indices, first);
  buffer.Upload(gpu, used, sizeof(QuadVertex), indices);
}

const std::vector<VertexAttribute>& QuadBatch::Layout() {
  static const std::vector<VertexAttribute> layout{{3}, {2}, {4}};
  return layout;
}

void QuadBatch::Draw(Gpu& gpu, int firstQuad, int quads) const {
  // 20000 quads go out as 7500, 7500 and 5000.
  for (int done = 0; done < quads; done += MaxQuadsPerCall) {
    buffer.Draw(gpu, (firstQuad + done) * IndicesPerQuad,
                std::min(quads - done, MaxQuadsPerCall) * IndicesPerQuad);
  }
}

}  // namespace saltmere

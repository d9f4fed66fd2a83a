/*
 * Turns a list of quads into a single upload of vertices and indices, drawn as consecutive batches
 * whose shaders have just the features that the batch needs. Draw places a quad in a batch, writes
 * its four vertices, and after the upload issues one draw call per batch. Quads are never
 * reordered, so overlapping ones paint in the order given. A vertex carries the texture unit that
 * the batch gave to its picture, so placing must come before writing vertices.
 */
#include "platform/gui/renderer.h"

#include <fmt/core.h>

#include <map>
#include <string>

#include "platform/gfx/font_atlas.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/warm_up.h"

namespace saltmere {
namespace {

// A vertex's source: nothing, the font atlas, or the picture in one of the following texture units.
constexpr int NoSource = -1;
constexpr int AtlasUnit = 0;
constexpr int FirstPictureUnit = 1;
constexpr DrawState DrawnState{.blend = Blend::Premultiplied};
// DrawBatch indexes this by a picture's place in the batch, so it needs a name for each of the
// PictureUnits, and the shader a sampler of that name.
constexpr std::array PictureUniforms{"picture0", "picture1", "picture2", "picture3"};

constexpr int IndicesPerQuad = 6;

// In the time that one plain pixel takes.
constexpr float ShapeCost = 0.5f;
constexpr float GlyphCost = 0.7f;
constexpr float PictureCost = 2;
constexpr float DrawCallCost = 60000;

// So large that no quad reaches its edge.
constexpr float Unbounded = 4096;

// The inputs follow Layout() and the field order of Vertex: points packs the texture point and the
// shape point, outline the half size, radius and border width. Screen y grows downwards, so pixel
// (0, 0) maps to (-1, 1), the top left corner.
constexpr const char* VertexCode = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 points;
layout(location = 2) in vec4 tint;
layout(location = 3) in vec4 outline;
layout(location = 4) in float unit;
uniform vec2 screen;
out vec4 point;
out vec4 color;
flat out vec4 shape;
flat out float source;
void main() {
  gl_Position = vec4(position / screen * vec2(2.0, -2.0) + vec2(-1.0, 1.0), 0.0, 1.0);
  point = points;
  color = tint;
  shape = outline;
  source = unit;
})";

// Pictures are sampled before the source is compared, because texture() inside a branch that
// differs between pixels has undefined derivatives. depth is the distance inward from the rounded
// edge, and coverage fades over one pixel there. The second clamp removes what lies deeper than
// the border: with a width of 2, depth 1 gives 1 - 0 and is painted, depth 5 gives 1 - 1 and is
// not. The texel has straight alpha and is premultiplied here to match the vertex colour.
constexpr const char* FragmentCode = R"(
uniform sampler2D atlas, picture0, picture1, picture2, picture3;
in vec4 point;
in vec4 color;
flat in vec4 shape;
flat in float source;
out vec4 result;
void main() {
  vec4 texel = vec4(1.0);
#if GLYPHS
  texel = source == 0.0 ? texelFetch(atlas, ivec2(point.xy), 0) : texel;
#endif
#define TAKE(picture, unit) { vec4 taken = texture(picture, point.xy); texel = source == unit ? taken : texel; }
#if PICTURES > 0
  TAKE(picture0, 1.0)
#endif
#if PICTURES > 1
  TAKE(picture1, 2.0)
#endif
#if PICTURES > 2
  TAKE(picture2, 3.0)
#endif
#if PICTURES > 3
  TAKE(picture3, 4.0)
#endif
#if SHAPES
  vec2 beyond = abs(point.zw) - shape.xy + shape.z;
  float depth = shape.z - length(max(beyond, 0.0)) - min(max(beyond.x, beyond.y), 0.0);
  texel.a *= clamp(depth + 0.5, 0.0, 1.0) - clamp(depth - shape.w + 0.5, 0.0, 1.0);
#endif
  result = color * vec4(texel.rgb * texel.a, texel.a);
})";

const ShaderSource& ShaderFor(bool shapes, bool glyphs, int pictures) {
  struct Variant {
    std::string fragment;
    ShaderSource source{};
  };
  static std::map<std::tuple<bool, bool, int>, Variant> variants;
  // An empty fragment marks a new entry. The source keeps a pointer into that string, which stays
  // valid because a map does not move its entries.
  Variant& variant = variants[{shapes, glyphs, pictures}];
  if (variant.fragment.empty()) {
    // The :d makes a bool print as 0 or 1, which #if can read, and not as true or false.
    variant.fragment = fmt::format("#define SHAPES {:d}\n#define GLYPHS {:d}\n#define PICTURES {}\n{}",
                                   shapes, glyphs, pictures, FragmentCode);
    variant.source = {"gui", VertexCode, variant.fragment.c_str()};
  }
  return variant.source;
}

}  // namespace

// Each variant compiled, and drawn with the font's atlas and each mixture of pictures with mipmaps and
// without.
void GuiRenderer::WarmUpShaders(WarmUp& warmUp) {
  for (const bool shapes : {false, true}) {
    for (const bool glyphs : {false, true}) {
      for (int pictures = 0; pictures <= PictureUnits; ++pictures) {
        const ShaderSource& source = ShaderFor(shapes, glyphs, pictures);
        warmUp.AddShader(source);
        // Bit i says whether picture i has mipmaps. Two pictures give 4 mixtures, and counts from
        // 0 to 4 give 1 + 2 + 4 + 8 + 16 = 31 draws for each pair of flags.
        for (unsigned mipmapped = 0; mipmapped < 1u << pictures; ++mipmapped) {
          std::vector<TextureOptions> units(FirstPictureUnit + pictures);
          units[AtlasUnit] = FontAtlas::Options;
          for (int i = 0; i < pictures; ++i) units[FirstPictureUnit + i].mipmaps = (mipmapped >> i & 1) != 0;
          warmUp.AddDraw(source, DrawnState, Layout(), 0, std::move(units));
        }
      }
    }
  }
}

// Gives pictureCount for a picture that the batch does not hold, which is also the place where Add
// would put it.
int GuiRenderer::Batch::UnitOf(const Texture* picture) const {
  return static_cast<int>(std::find(pictures.begin(), pictures.begin() + pictureCount, picture) -
                          pictures.begin());
}

// Refuses only a fifth distinct picture, and does so before it changes anything. A picture that
// the batch already holds takes no new unit.
bool GuiRenderer::Batch::Add(const GuiQuad& quad) {
  if (quad.texture && UnitOf(quad.texture) == pictureCount) {
    if (pictureCount == PictureUnits) return false;
    pictures[pictureCount++] = quad.texture;
  }
  shapes |= !quad.shape.Empty();
  glyphs |= quad.source == GuiQuad::Source::Glyph;
  area += (quad.area.right - quad.area.left) * (quad.area.bottom - quad.area.top);
  return true;
}

float GuiRenderer::Batch::CostPerPixel() const {
  return 1 + (shapes ? ShapeCost : 0) + (glyphs ? GlyphCost : 0) +
         static_cast<float>(pictureCount) * PictureCost;
}

const std::vector<VertexAttribute>& GuiRenderer::Layout() {
  static const std::vector<VertexAttribute> layout{{2}, {4}, {4, true}, {4}, {1}};
  return layout;
}

GuiRenderer::GuiRenderer() : geometry(Layout(), GeometryBuffer::Usage::Stream) {}

void GuiRenderer::Draw(Gpu& gpu, std::span<const GuiQuad> quads, const Texture& fontAtlas) {
  if (quads.empty()) return;
  vertices.clear();
  batches.clear();
  // The batch that Place returns is used at once, since the next Place may move it. A batch only
  // appends pictures, so units already written into vertices stay right as it grows.
  for (int i = 0; i < Count(quads); ++i) AddVertices(quads[i], Place(quads[i], i));
  // The index pattern is the same for any quads, so the array only ever grows and a prefix of it
  // is uploaded. After 60 indices the next quad starts at vertex 60 / 6 * 4 = 40.
  const size_t indexCount = quads.size() * IndicesPerQuad;
  while (indices.size() < indexCount) AppendQuadIndices(indices, indices.size() / IndicesPerQuad * 4);
  geometry.Upload(gpu, vertices, std::span(indices).first(indexCount));

  gpu.SetViewport({0, 0, gpu.ScreenSize().x, gpu.ScreenSize().y});
  gpu.SetScissor({});
  gpu.SetState(DrawnState);
  gpu.Bind(&fontAtlas, AtlasUnit);
  for (int i = 0; i < Count(batches); ++i) {
    // A batch ends where the next one begins, and the last ends with the list.
    DrawBatch(gpu, batches[i], i + 1 < Count(batches) ? batches[i + 1].firstQuad : Count(quads));
  }
}

// The quad joins the last batch unless a draw call of its own comes cheaper.
const GuiRenderer::Batch& GuiRenderer::Place(const GuiQuad& quad, int index) {
  Batch alone{index};
  alone.Add(quad);
  if (batches.empty()) return batches.emplace_back(alone);

  const auto cost = [](const Batch& batch) { return batch.area * batch.CostPerPixel(); };
  // Tried on a copy, so that the last batch stays as it was if the quad does not join.
  Batch joined = batches.back();
  // A glyph of 200 pixels costs 340 alone. After a plain panel of 1,000,000 pixels, joining costs
  // 1,000,200 * 1.7 = 1,700,340 against 1,060,340 apart, so it starts a batch. After a panel of
  // 20,000 pixels it is 34,340 against 80,340, so it joins.
  if (joined.Add(quad) && cost(joined) <= cost(batches.back()) + cost(alone) + DrawCallCost) {
    return batches.back() = joined;
  }
  return batches.emplace_back(alone);
}

void GuiRenderer::AddVertices(const GuiQuad& quad, const Batch& batch) {
  const bool shaped = !quad.shape.Empty();
  const int source = quad.texture                            ? FirstPictureUnit + batch.UnitOf(quad.texture)
                     : quad.source == GuiQuad::Source::Glyph ? AtlasUnit
                                                             : NoSource;
  const auto add = [&](Vec2 position, Vec2 texturePoint, Pixel color) {
    // A quad without shape or border may share a batch with shaped ones. Its shape point of 0 and
    // half size of 4096 give a depth of 4096 everywhere, and the border of 8192 lies deeper still,
    // so the shape code leaves it whole.
    vertices.push_back({position, texturePoint, shaped ? position - quad.shape.Center() : Vec2(), color,
                        shaped ? quad.shape.Size() / 2.0f : Vec2(Unbounded), quad.radius,
                        quad.borderWidth > 0 ? quad.borderWidth : 2 * Unbounded, static_cast<float>(source)});
  };
  const Edges& area = quad.area;
  const Edges& part = quad.part;
  const Pixel top = Pixel::From(quad.top);
  const Pixel bottom = Pixel::From(quad.bottom);
  add({area.left, area.top}, {part.left, part.top}, top);
  add({area.right, area.top}, {part.right, part.top}, top);
  add({area.right, area.bottom}, {part.right, part.bottom}, bottom);
  add({area.left, area.bottom}, {part.left, part.bottom}, bottom);
}

void GuiRenderer::DrawBatch(Gpu& gpu, const Batch& batch, int endQuad) const {
  Shader& shader = gpu.Use(ShaderFor(batch.shapes, batch.glyphs, batch.pictureCount));
  shader.Set("screen", gpu.ScreenSize());
  for (int i = 0; i < batch.pictureCount; ++i) {
    shader.Set(PictureUniforms[i], FirstPictureUnit + i);
    gpu.Bind(batch.pictures[i], FirstPictureUnit + i);
  }
  // A batch from quad 3 up to, but not including, quad 5 draws 12 indices starting at index 18.
  geometry.Draw(gpu, batch.firstQuad * IndicesPerQuad, (endQuad - batch.firstQuad) * IndicesPerQuad);
}

}  // namespace saltmere

// Puts the quads of a repaint on the screen, in order and in few draw calls.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/gfx/geometry_buffer.h"
#include "platform/gfx/image.h"
#include "platform/gui/draw_list.h"

namespace saltmere {

class WarmUp;

class GuiRenderer {
 public:
  GuiRenderer();

  void Draw(Gpu& gpu, std::span<const GuiQuad> quads, const Texture& fontAtlas);
  // Every shader that a repaint may pick, compiled and drawn ahead of the first repaint that needs it.
  static void WarmUpShaders(WarmUp& warmUp);
  static const std::vector<VertexAttribute>& Layout();

 private:
  static constexpr int PictureUnits = 4;

  struct Vertex {
    Vec2 position;
    Vec2 texturePoint;
    // From the middle of the rounded rectangle.
    Vec2 shapePoint;
    Pixel color;
    Vec2 halfSize;
    float radius;
    float borderWidth;
    float source;
  };

  // What a run of quads needs of its shader. A software rasteriser pays for every feature in every pixel, so
  // large quads are kept out of runs that need more than they do.
  struct Batch {
    int firstQuad = 0;
    bool shapes = false;
    bool glyphs = false;
    int pictureCount = 0;
    std::array<const Texture*, PictureUnits> pictures{};
    float area = 0;

    int UnitOf(const Texture* picture) const;
    bool Add(const GuiQuad& quad);
    float CostPerPixel() const;
  };

  const Batch& Place(const GuiQuad& quad, int index);
  void AddVertices(const GuiQuad& quad, const Batch& batch);
  void DrawBatch(Gpu& gpu, const Batch& batch, int endQuad) const;

  GeometryBuffer geometry;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Batch> batches;
};

}  // namespace saltmere

// Draws a picture in its node's xy plane.
#pragma once

#include "platform/core/rect.h"
#include "platform/gfx/renderer.h"

namespace saltmere {

struct Sprite {
  TexturePtr texture;
  // As fractions of the sprite, from its bottom left.
  Vec2 pivot{0.5f};
  float pixelsPerUnit = 100;
  // The part of the texture that it shows, as fractions from the bottom left.
  Rect area{0, 0, 1, 1};

  explicit operator bool() const { return texture != nullptr; }
  // In units.
  Vec2 Size() const { return texture ? texture->Size() * area.Size() / pixelsPerUnit : Vec2(); }
};

// Starts with an alpha-blended material of its own.
class SpriteRenderer final : public Renderer {
 public:
  explicit SpriteRenderer(Node& node, Sprite sprite = {}, int order = 0);

  Sprite sprite;
  Color color = White;
  bool flipX = false;

  Bounds WorldBounds() const override;

 private:
  Vec3 Corner(Vec2 fraction) const;
  void Submit(RenderQueue& queue) const override;
  void WriteQuads(int slot, QuadBatch& batch) const override;
};

}  // namespace saltmere

/*
 * Turns a sprite into one textured quad in its node's plane. The bounds and the drawn vertices
 * both come from Corner, so they agree on pivot, flip and size.
 */
#include "platform/gfx/sprite_renderer.h"

#include "platform/gfx/quad_batch.h"
#include "platform/gfx/render_queue.h"

namespace saltmere {

SpriteRenderer::SpriteRenderer(Node& node, Sprite sprite, int order)
    : Renderer(node, MakeMaterial({.name = "Sprite"})), sprite(std::move(sprite)) {
  sortingOrder = order;
}

Vec3 SpriteRenderer::Corner(Vec2 fraction) const {
  // With the pivot at 0.5, a texture 200 pixels wide at 100 per unit spans 2 units, so fraction 1
  // gives x = 0.5 * 2 = 1. The flip comes after the pivot, and so mirrors about it.
  const Vec2 local = (fraction - sprite.pivot) * sprite.Size();
  return GetNode().ToWorld({flipX ? -local.x : local.x, local.y, 0});
}

Bounds SpriteRenderer::WorldBounds() const {
  Bounds bounds;
  if (!sprite) return bounds;
  for (const Vec2& corner : QuadBatch::Corners) bounds.Include(Corner(corner));
  return bounds;
}

void SpriteRenderer::Submit(RenderQueue& queue) const { queue.AddSprite(*this, *sprite.texture); }

void SpriteRenderer::WriteQuads(int slot, QuadBatch& batch) const {
  const Color tint = color * DrawnColor(*materials[slot]);
  QuadVertex* out = batch.Append(1);
  for (const Vec2& corner : QuadBatch::Corners) {
    *out++ = {Corner(corner), sprite.area.Position() + corner * sprite.area.Size(), tint};
  }
}

}  // namespace saltmere

// What one repaint draws: quads in screen pixels, in order, already clipped.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/core/color.h"
#include "platform/core/rect.h"

namespace saltmere {

class Texture;

// Edges, not corner and size: a texture's part may run backwards.
struct Edges {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static constexpr Edges Of(const Rect& r) { return {r.x, r.y, r.Right(), r.Bottom()}; }
  constexpr Rect ToRect() const { return {left, top, right - left, bottom - top}; }
  constexpr bool Empty() const { return !(left < right && top < bottom); }
  constexpr Edges Within(const Edges& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
};

struct GuiQuad {
  enum class Source : uint8_t { Plain, Glyph, Picture };

  Edges area;
  // Texture coordinates of a picture, or pixels of the font atlas.
  Edges part;
  // Premultiplied.
  Color top;
  Color bottom;
  // The rounded rectangle that cuts the quad out; an empty one cuts nothing.
  Rect shape;
  float radius = 0;
  float borderWidth = 0;
  Source source = Source::Plain;
  const Texture* texture = nullptr;
};

// Tints may pass 1, so the limit comes after all multiplying.
constexpr Color Premultiplied(const Color& color) {
  const float alpha = Clamp01(color.a);
  return {Clamp01(color.r) * alpha, Clamp01(color.g) * alpha, Clamp01(color.b) * alpha, alpha};
}

// Cuts the quad, with its texture's part and its colours, to the clip. False when nothing is left.
bool ClipQuad(GuiQuad& quad, const Edges& clip);

}  // namespace saltmere

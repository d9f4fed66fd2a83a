// Rectangles and pictures.
#include "platform/gfx/texture.h"
#include "platform/gui/context.h"
#include "platform/gui/gui.h"

namespace saltmere::Gui {
namespace {

constexpr Rect WholeTexture{0, 0, 1, 1};

// Rounds both ends, and gives a span that vanishes the pixel under its middle: 3.6 and 4.2 both
// become 4, and the middle, 3.9, makes it 3 to 4.
void SnapSpan(float& low, float& high) {
  const float middle = (low + high) / 2;
  low = std::round(low);
  high = std::round(high);
  if (high > low) return;
  low = std::floor(middle);
  high = low + 1;
}

// Edges are rounded, not sizes, so two rectangles that share an edge still meet after it.
Edges OnWholePixels(const Rect& r) {
  Edges edges = Edges::Of(ToScreen(r));
  SnapSpan(edges.left, edges.right);
  SnapSpan(edges.top, edges.bottom);
  return edges;
}

// The middle of an outline is empty, and costs nothing when only the four sides are drawn.
void AddOutline(const GuiQuad& quad) {
  const Edges outer = quad.area;
  const float corner = std::ceil(std::max(quad.radius, quad.borderWidth)) + 1;
  const float side = std::ceil(quad.borderWidth) + 1;
  // Too small for the split to pay. A radius of 8 and a border of 2 give a corner of 9 and a side
  // of 3, so anything lower than 36 pixels or narrower than 12 is drawn whole.
  if (outer.bottom - outer.top < 4 * corner || outer.right - outer.left < 4 * side)
    return CurrentGui().Add(quad);

  const float top = outer.top + corner;
  const float bottom = outer.bottom - corner;
  for (const Edges& strip :
       {Edges{outer.left, outer.top, outer.right, top}, Edges{outer.left, top, outer.left + side, bottom},
        Edges{outer.right - side, top, outer.right, bottom},
        Edges{outer.left, bottom, outer.right, outer.bottom}}) {
    // Each piece keeps the shape of the whole quad, so the four show parts of one outline. The
    // strips do not overlap, or a translucent border would be blended twice there.
    GuiQuad piece = quad;
    if (ClipQuad(piece, strip)) CurrentGui().Add(piece);
  }
}

// With neither radius nor border the quad's shape stays empty, and nothing is cut out of it.
void AddShaped(GuiQuad quad, Shape shape) {
  if (shape.radius > 0 || shape.borderWidth > 0) {
    quad.shape = quad.area.ToRect();
    // Radius and border come in units and are stored in pixels. More than half the shorter side
    // would make opposite corners overlap.
    quad.radius = Clamp(shape.radius * Scale(), 0.0f, std::min(quad.shape.width, quad.shape.height) / 2);
    quad.borderWidth = std::max(0.0f, shape.borderWidth * Scale());
  }
  if (quad.borderWidth > 0) return AddOutline(quad);
  CurrentGui().Add(quad);
}

}  // namespace

void Fill(const Rect& r, Color color) { DrawShape(r, color, {}); }

void FillGradient(const Rect& r, Color top, Color bottom) {
  if (!IsRepaint() || r.Empty()) return;
  // Premultiplied, the two layers are one linear blend.
  const Color over = Premultiplied(top);
  // What shows of the lower layer at the top edge is its share that the upper one lets through.
  // Half transparent white over opaque black gives 0.5 + 0 for each colour and 0.5 + 0.5 for
  // alpha: an opaque grey that runs down to black.
  const Color under = Premultiplied(bottom);
  const Color through = under * (1 - over.a);
  const Color both{over.r + through.r, over.g + through.g, over.b + through.b, over.a + through.a};
  CurrentGui().Add({.area = OnWholePixels(r), .top = both, .bottom = under});
}

void DrawShape(const Rect& r, Color color, Shape shape) {
  // An empty rectangle has to stop here, because SnapSpan would widen it to a pixel.
  if (!IsRepaint() || r.Empty()) return;
  AddShaped({.area = OnWholePixels(r), .top = Premultiplied(color), .bottom = Premultiplied(color)}, shape);
}

void DrawTexture(const Rect& r, const Texture* texture, ScaleMode mode) {
  DrawTexture(r, texture, mode, Tint());
}

void DrawTexture(const Rect& r, const Texture* texture, ScaleMode mode, Color color, Shape shape) {
  if (!IsRepaint() || !texture || r.Empty()) return;
  if (mode == ScaleMode::Stretch) return DrawTexturePart(r, texture, WholeTexture, color, shape);

  // Above 1 when the rectangle is wider than the picture.
  const float excess =
      r.width * static_cast<float>(texture->Height()) / (r.height * static_cast<float>(texture->Width()));
  // A square picture in a rectangle of 200 by 100 has an excess of 2, so narrower is 0.5 and lower
  // is 1. Fit then draws it 100 by 100 in the middle; Crop fills the rectangle with the middle
  // half of the picture's height.
  const float narrower = std::min(1.0f, 1 / excess);
  const float lower = std::min(1.0f, excess);
  if (mode == ScaleMode::Fit) {
    DrawTexturePart(Rect::Centered(r.Center(), r.width * narrower, r.height * lower), texture, WholeTexture,
                    color, shape);
  } else {
    DrawTexturePart(r, texture, Rect::Centered(WholeTexture.Center(), lower, narrower), color, shape);
  }
}

void DrawTexturePart(const Rect& r, const Texture* texture, const Rect& part) {
  DrawTexturePart(r, texture, part, Tint());
}

void DrawTexturePart(const Rect& r, const Texture* texture, const Rect& part, Color color, Shape shape) {
  if (!IsRepaint() || !texture || r.Empty()) return;
  // Texture coordinates rise from the bottom while the screen's fall from the top, so the quad's
  // top edge takes the part's upper end.
  AddShaped({.area = OnWholePixels(r),
             .part = {part.x, part.y + part.height, part.x + part.width, part.y},
             .top = Premultiplied(color),
             .bottom = Premultiplied(color),
             .source = GuiQuad::Source::Picture,
             .texture = texture},
            shape);
}

}  // namespace saltmere::Gui

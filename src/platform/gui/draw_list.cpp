/*
 * Moves a quad's edges in to a clip, and its texture part and gradient by the same fractions, so
 * that the rest looks as it did uncut.
 */
#include "platform/gui/draw_list.h"

namespace saltmere {

// The shape stays whole, so a cut does not round new corners.
bool ClipQuad(GuiQuad& quad, const Edges& clip) {
  const Edges whole = quad.area;
  if (whole.Empty()) return false;
  if (whole.left >= clip.left && whole.top >= clip.top && whole.right <= clip.right &&
      whole.bottom <= clip.bottom) {
    return true;
  }
  quad.area = whole.Within(clip);
  if (quad.area.Empty()) return false;

  // An area from 0 to 100 cut to 25 to 100 keeps 0.25 to 1, which turns a part from 0 to 8 into 2
  // to 8.
  const Edges kept{InverseLerp(whole.left, whole.right, quad.area.left),
                   InverseLerp(whole.top, whole.bottom, quad.area.top),
                   InverseLerp(whole.left, whole.right, quad.area.right),
                   InverseLerp(whole.top, whole.bottom, quad.area.bottom)};
  const Edges part = quad.part;
  quad.part = {Lerp(part.left, part.right, kept.left), Lerp(part.top, part.bottom, kept.top),
               Lerp(part.left, part.right, kept.right), Lerp(part.top, part.bottom, kept.bottom)};
  const Color top = quad.top;
  quad.top = Lerp(top, quad.bottom, kept.top);
  quad.bottom = Lerp(top, quad.bottom, kept.bottom);
  return true;
}

}  // namespace saltmere

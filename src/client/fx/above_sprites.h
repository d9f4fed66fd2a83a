// Balls, trails and fireworks are drawn over the pictures of ships: a later sorting order, and materials in
// queues after those of everything else that is see-through.
#pragma once

#include "platform/gfx/material.h"

namespace saltmere {

class Node;

namespace CannonVolley {

inline constexpr int AboveSpriteOrder = 20;
// Where a solid ball goes; a see-through material goes just after the common transparent queue, so that it
// still sorts by distance among the others of the volley.
inline constexpr int AboveSpriteQueue = 3050;
inline constexpr int AboveTransparentQueue = TransparentQueue + 1;

// The same material when it is missing or already after the transparent queue; else its copy, named after it
// with "_AboveSprites", made once for each client and shared by every ball.
const MaterialPtr& AboveSprites(const MaterialPtr& material);

// Every renderer under the root, inactive ones too, takes the sorting order and the copies of its materials.
void DrawAboveSprites(Node& root);

}  // namespace CannonVolley
}  // namespace saltmere

// The pictures and the small animations of treasure. Each goes on a child of the treasure's node.
#pragma once

#include <vector>

#include "platform/gfx/sprite_renderer.h"

namespace saltmere {

class Treasure;

// Stars that light up now and then on a picture. Places and widths are fractions of the picture's width.
struct Glitter {
  const char* picture;
  int count;
  // The least and the most seconds.
  Vec2 firstDelay;
  Vec2 pause;
  // The corners of the area in which they appear.
  Vec2 from;
  Vec2 to;
  // Unlit and at its brightest.
  Vec2 width;
  float duration = 0.6f;
  // Degrees, in that time.
  float turn = 0;
};

// `width` is in world units; the glitter may be null.
void AddStillLook(Node& visual, const char* picture, float width, const Glitter* glitter);

// Flies out of its burst's centre, and then bobs where it has landed.
class GiftLook final : public Component {
 public:
  GiftLook(Node& node, const Treasure& gift);

 private:
  void LateUpdate() override;

  Handle<const Treasure> gift;
  SpriteRenderer& sr;
  std::vector<Sprite> frames;
  float phase;
};

// Three coloured balls that glow in turn.
class SparkleLook final : public Component {
 public:
  explicit SparkleLook(Node& node);

 private:
  struct Glows {
    SpriteRenderer& glow;
    SpriteRenderer& coreGlow;
  };

  void AddBall(Color color);
  void LateUpdate() override;

  std::vector<Glows> balls;
  float phase;
};

}  // namespace saltmere

// The diamond that pops up where the ship was sent: blue on water, red on land.
#pragma once

#include "platform/gfx/sprite_renderer.h"

namespace saltmere {

// There is one, which each click moves and starts anew.
class ClickMarker final : public Component {
 public:
  static constexpr Color ValidColor{0.1f, 0.5f, 0.92f, 0.95f};
  static constexpr Color InvalidColor{1, 0.15f, 0.12f, 0.95f};

  explicit ClickMarker(Node& node);

  void Show(Vec3 point, bool valid);

 private:
  void Update() override;

  SpriteRenderer& sr;
  Color baseColor;
  double shownAt = 0;
};

}  // namespace saltmere

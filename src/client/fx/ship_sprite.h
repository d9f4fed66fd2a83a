// A ship that is drawn as a picture: one for each of four headings, and four more for a battered hull.
#pragma once

#include <functional>
#include <string>

#include "platform/gfx/sprite_renderer.h"

namespace saltmere {

class ShipSprite final : public Component {
 public:
  static constexpr float WorldPerPixel = 0.06f;
  // Of every picture that floats, so that the nearer one covers the farther.
  static constexpr int SortingOrder = 5;
  static constexpr float Height = 0.06f;

  // On the ship's child "ShipSprite", which is made once. An empty key shows nothing.
  static ShipSprite& Attach(Node& ship, std::string key, std::function<float()> hpFrac);
  static void Detach(Node& ship);
  static float WorldLength(const std::string& key);
  static float KeyScale(std::string_view key);
  // 0 to 3: north-east, south-east, south-west, north-west.
  static int Quadrant(Vec3 forward);

  explicit ShipSprite(Node& node) : Component(node), sr(node.Add<SpriteRenderer>(Sprite(), SortingOrder)) {}

  float eventScale = 1;

 private:
  void LateUpdate() override;
  void ShowPicture(int direction, bool damaged);

  SpriteRenderer& sr;
  std::string key;
  std::function<float()> hpFrac;
  // The direction, plus 4 when damaged.
  int shown = -1;
};

}  // namespace saltmere

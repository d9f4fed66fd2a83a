// Short texts that rise from a point of the sea and fade: hits, repairs and loot.
#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"

namespace saltmere {

class Texture;
struct Camera;

class FloatingText {
 public:
  static constexpr double Duration = 1.2;

  static const Texture* PowderIcon();
  static const Texture* ArmorIcon();

  // Nothing happens while the player has them turned off.
  void Spawn(Vec3 point, std::string text, Color color, float delay = 0, const Texture* left = nullptr,
             const Texture* right = nullptr);
  void Draw(const Camera& camera);

 private:
  struct Item {
    Vec3 pos;
    std::string text;
    Color color;
    double start;
    const Texture* left;
    const Texture* right;
    // Above those that began at nearly the same place and time.
    float lift;
  };

  static void DrawItem(const Item& item, Vec2 anchor);

  std::vector<Item> items;
};

}  // namespace saltmere

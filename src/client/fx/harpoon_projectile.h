// A harpoon on its low arc from a ship to its target. It removes itself when it arrives.
#pragma once

#include <optional>

#include "platform/core/color.h"
#include "platform/scene/node.h"

namespace saltmere {

class HarpoonProjectile final : public Component {
 public:
  // Without a colour of its own the trail has the body's.
  static HarpoonProjectile& Launch(Scene& scene, Vec3 from, Vec3 to, const Color& bodyColor, float duration,
                                   std::optional<Color> trailColor = {}, float trailWidth = 1);

  HarpoonProjectile(Node& node, Vec3 from, Vec3 to, float duration)
      : Component(node), from(from), to(to), duration(duration) {}

 private:
  void Update() override;

  Vec3 from;
  Vec3 to;
  float duration;
  float age = 0;
};

}  // namespace saltmere

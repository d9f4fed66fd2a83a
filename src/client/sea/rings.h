// The rings on the water: round the selected target, under the player's ship, and at its guns' reach.
#pragma once

#include <array>

#include "platform/gfx/line_renderer.h"
#include "platform/gfx/sprite_renderer.h"

namespace saltmere {

class Session;

class Rings {
 public:
  Rings(const Session& session, Scene& scene);

  void Update();

 private:
  // It spins within a parent that flattens it.
  struct Ring {
    Ring(Scene& scene, const std::string& name);
    void Place(Vec3 center, float size, float degreesPerSecond);

    SpriteRenderer& sr;
    float spin = 0;
  };

  void UpdateRing();
  void UpdateHpRing();
  void UpdateRangeCircle();
  void SetCircle(int index, float radius);

  const Session& session;
  Ring targetRing;
  Ring hpRing;
  // For the cannons and for the harpoon.
  std::array<LineRenderer*, 2> rangeCircles;
};

}  // namespace saltmere

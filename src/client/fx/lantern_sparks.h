// The lights of an uncanny ship: fires on deck and glowing windows, or cold lamps and mist.
#pragma once

#include <vector>

#include "client/fx/fx_owner.h"
#include "platform/scene/node.h"

namespace saltmere::LanternSparks {

enum class Look { Ghost, Phosphor, Pearl, Frost };

// In the model's own space.
struct Points {
  // Fires, or the lamps of the frost look.
  std::vector<Vec3> centers;
  // Windows; the frost look has none.
  std::vector<Vec3> glowSpots;
  // The mist of the frost look.
  std::vector<Vec3> smokeSpots;
};

void Build(Node& model, Look look, const Points& points, const FxOwner& owner);

}  // namespace saltmere::LanternSparks

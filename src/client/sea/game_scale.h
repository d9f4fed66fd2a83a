// How large ships, monsters and treasure are shown on the sea.
#pragma once

#include "platform/scene/node.h"

namespace saltmere::GameScale {

inline constexpr float Size = 1.125f;
inline constexpr float ShipFactor = 0.76f;

inline void Apply(Node& node) { node.SetLocalScale(Size); }
inline void ApplyShip(Node& node) { node.SetLocalScale(Size * ShipFactor); }

}  // namespace saltmere::GameScale

// The candle in a ship's lantern: its flame, the glow around it and a thread of smoke.
#pragma once

#include <span>

#include "platform/scene/node.h"

namespace saltmere::LanternFlames {

inline constexpr Vec3 DefaultSize{0.4f};

// The centres are in the model's own space. Lanterns beyond the sizes have the default one.
void Build(Node& model, std::span<const Vec3> centers, std::span<const Vec3> sizes = {});

}  // namespace saltmere::LanternFlames

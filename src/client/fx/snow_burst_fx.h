// The burst of snow in which a snowman ends. It removes itself.
#pragma once

#include "platform/scene/node.h"

namespace saltmere::SnowBurstFx {

// The size is the snowman's length; the burst's height follows from that alone.
Node& Spawn(Scene& scene, Vec3 position, float size);

}  // namespace saltmere::SnowBurstFx

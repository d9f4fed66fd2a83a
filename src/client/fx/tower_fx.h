// What an island tower shows when it fires and when a blast hits it. Both remove themselves.
#pragma once

#include "platform/scene/node.h"

namespace saltmere::TowerFx {

Node& MuzzleFlash(Scene& scene, Vec3 position);
Node& Explosion(Scene& scene, Vec3 position, float size);

}  // namespace saltmere::TowerFx

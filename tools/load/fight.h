// One battle of all the players, for load.cpp's `fight` mode: they start close together on one map and sail
// about the place where they started.
#pragma once

#include "game/world/map_data.h"
#include "platform/core/random.h"

namespace saltmere {

constexpr int FightMap = 2;
constexpr float FightRadius = 25;

// Open water within that radius of a point, on its map.
inline Vec3 WaterNear(const MapData& maps, Random& random, Vec3 center, float radius) {
  const Vec2 offset = random.InsideUnitCircle() * radius;
  return maps.OpenWaterNear(random, MapData::MapIndexAt(center), center + Vec3(offset.x, 0, offset.y), 2);
}

}  // namespace saltmere

// The picture and sound of a cannon shot, whose outcome the server has decided. The balls remove themselves.
#pragma once

#include <span>

#include "platform/scene/node.h"

namespace saltmere::CannonVolley {

// An NPC ship's shot kind has the same numbers.
enum class Kind { Hollow, Elite, Xmas, Snow, Ice };

inline constexpr int PlayerMinBalls = 6;
inline constexpr int PlayerMaxBalls = 8;
inline constexpr int NpcMinBalls = 3;
inline constexpr int NpcMaxBalls = 5;
inline constexpr float FlightTime = 1.5f;

struct Shot {
  Kind kind = Kind::Hollow;
  Vec3 target{};
  // The balls bend after it as it moves: see NearestTargetTransform.
  Node* follow = nullptr;
  // 0 is silence.
  float fireVolume = 0;
  float hitVolume = 0;
};

struct Broadside {
  Vec3 shipPos{};
  Vec3 shipForward = North;
  float shipLength = 0;
  // The radius within which the balls fall around the target.
  float targetSpread = 0;
  bool npc = false;
};

// From the side of the ship that faces the target.
void Fire(Scene& scene, const Shot& shot, const Broadside& ship);
void FireSingle(Scene& scene, const Shot& shot, Vec3 start);

// The first of the nearest, if it is near enough to the point to be what was aimed at; or null.
Node* NearestTargetTransform(std::span<Node* const> targets, Vec3 point);

// Hollow for what is no cannonball.
Kind KindOfAmmo(int ammo);
Kind KindOfNpcShot(int shotKind);

}  // namespace saltmere::CannonVolley

// The sounds of battle, and how they fade with their distance from the player's ship.
#pragma once

#include <string>

#include "platform/core/vector.h"

namespace saltmere::SoundFx {

inline constexpr float OwnHitVolume = 0.3f;
inline constexpr float HearRange = 50;

// One of the clips "Sounds/<prefix>_0" to "_15", never of the same number twice in a row.
void Play(const std::string& prefix, float volume);
void CannonFire(float volume);
void CannonHit(float volume);

// The listener is where the player's ship is.
float DistanceVolume(Vec3 listener, Vec3 point);
// A hit on or next to the player's ship is always loud.
float RemoteHitVolume(Vec3 listener, Vec3 point);

}  // namespace saltmere::SoundFx

// The calls on an island tower.
#pragma once

#include "platform/net/messages.h"

namespace saltmere::TowerCalls {

// The muzzle, and the point aimed at.
inline constexpr Call<int, Vec3> RpcShoot{"RpcShoot", Audience::Observers};
// The explosion's size, and its delay.
inline constexpr Call<float, float> RpcBlast{"RpcBlast", Audience::Observers};

}  // namespace saltmere::TowerCalls

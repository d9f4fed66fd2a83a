// The commands and calls of what lives and floats on the sea.
#pragma once

#include "platform/net/messages.h"

namespace saltmere {

// The chest, ice box, pickup or gift to sail to and take.
inline constexpr Command<NetId> CmdGoToChest{"CmdGoToChest", Sender::Owner};

// On an NPC ship: the point that its volley is aimed at.
inline constexpr Call<Vec3> RpcNpcShoot{"NpcShip.RpcShoot", Audience::Observers};

}  // namespace saltmere

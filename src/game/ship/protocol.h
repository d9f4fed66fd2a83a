// The commands and calls of a player's ship.
#pragma once

#include "platform/net/messages.h"

namespace saltmere {

// The classes of networked object.
enum class ObjectType : uint8_t { Player = 1, NpcShip, Monster, Treasure, Tower };

inline constexpr Command<Vec3> CmdMoveTo{"CmdMoveTo", Sender::Owner};
inline constexpr Command<bool> CmdSetZigzag{"CmdSetZigzag", Sender::Owner};
inline constexpr Command<NetId> CmdSelectTarget{"CmdSelectTarget", Sender::Owner};
inline constexpr Command<bool> CmdSetAttacking{"CmdSetAttacking", Sender::Owner};
inline constexpr Command<int> CmdSelectAmmo{"CmdSelectAmmo", Sender::Owner};
inline constexpr Command<int> CmdUseItem{"CmdUseItem", Sender::Owner};
// Whether to start or to stop.
inline constexpr Command<bool> CmdRepair{"CmdRepair", Sender::Owner};
inline constexpr Command<> CmdRespawn{"CmdRespawn", Sender::Owner};
inline constexpr Command<NetId> CmdCapture{"CmdCapture", Sender::Owner};
inline constexpr Command<> CmdChangeMap{"CmdChangeMap", Sender::Owner};
// The map.
inline constexpr Command<int> CmdBeginTeleport{"CmdBeginTeleport", Sender::Owner};
inline constexpr Command<> CmdCancelTeleport{"CmdCancelTeleport", Sender::Owner};
inline constexpr Command<> CmdRequestQuit{"CmdRequestQuit", Sender::Owner};

// The point aimed at, and the ammunition.
inline constexpr Call<Vec3, int> RpcShoot{"RpcShoot", Audience::Observers};
// On any target but a player: the damage, whether with powder, and the delay of its text.
inline constexpr Call<int, bool, float> RpcHit{"RpcHit", Audience::Observers};
// The damage, whether with powder, whether through armour, and the delay of its text.
inline constexpr Call<int, bool, bool, float> RpcShipHit{"RpcShipHit", Audience::Observers};
inline constexpr Call<int> RpcHealed{"RpcHealed", Audience::Observers};

inline constexpr Call<std::string> TargetToastRpc{"TargetToastRpc", Audience::Owner};
inline constexpr Call<int> TargetGoldToastRpc{"TargetGoldToastRpc", Audience::Owner};
inline constexpr Call<> TargetRespawnedRpc{"TargetRespawnedRpc", Audience::Owner};
// The player may quit, after the countdown that the client runs.
inline constexpr Call<> TargetBeginQuit{"TargetBeginQuit", Audience::Owner};
// The map's name.
inline constexpr Call<std::string> TargetMapChangedRpc{"TargetMapChangedRpc", Audience::Owner};
inline constexpr Call<std::vector<int>> TargetPvpModesRpc{"TargetPvpModesRpc", Audience::Owner};
// Paced, and a view: a copy waits until the last has been taken, and each stands for all before it.
inline constexpr Call<JsonText> TargetEconomyRpc{"TargetEconomyRpc", Audience::Owner, Copies::Replace};
// The source, each roll's text and its loot type, and whether to show a toast as well.
inline constexpr Call<std::string, std::vector<std::string>, std::vector<int>, bool> TargetLootLinesRpc{
    "TargetLootLinesRpc", Audience::Owner};

}  // namespace saltmere

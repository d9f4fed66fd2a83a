// The commands and calls of fleets.
#pragma once

#include "game/social/fleet_records.h"
#include "platform/net/messages.h"

namespace saltmere {

inline constexpr int MaxFleetNameText = Fleets::MaxNameLength + TrimRoom;
inline constexpr int MaxFleetTagText = Fleets::MaxTagLength + TrimRoom;
inline constexpr int MaxFleetDescText = Fleets::MaxDescLength + TrimRoom;
// A tower's id is a short word; a longer one names no tower.
inline constexpr int MaxTowerIdText = 32;
// Unpaced: each answers with one fleet's view, or two short lists of ids.
inline constexpr Command<> CmdFleetRequest{"CmdFleetRequest", Sender::Owner};
inline constexpr Command<> CmdFleetRelRequest{"CmdFleetRelRequest", Sender::Owner};

// Of the commands below, one that follows another sooner than this many seconds is dropped.
inline constexpr double FleetCommandGap = 0.35;

// The name and the tag to look for.
inline constexpr Command<std::string, std::string> CmdFleetSearch{
    "CmdFleetSearch", Sender::Owner, {.text = {MaxFleetNameText, MaxFleetTagText}}};
// Name, tag and description.
inline constexpr Command<std::string, std::string, std::string> CmdFleetCreate{
    "CmdFleetCreate", Sender::Owner, {.text = {MaxFleetNameText, MaxFleetTagText, MaxFleetDescText}}};
// The fleet, and the search to repeat afterwards.
inline constexpr Command<int, std::string, std::string> CmdFleetApply{
    "CmdFleetApply", Sender::Owner, {.text = {MaxFleetNameText, MaxFleetTagText}}};
inline constexpr Command<int, std::string, std::string> CmdFleetCancelApply{
    "CmdFleetCancelApply", Sender::Owner, {.text = {MaxFleetNameText, MaxFleetTagText}}};
// The applicant, and whether to accept.
inline constexpr Command<int, bool> CmdFleetDecide{"CmdFleetDecide", Sender::Owner};
inline constexpr Command<std::string> CmdFleetSetDesc{
    "CmdFleetSetDesc", Sender::Owner, {.text = {MaxFleetDescText}}};
// The member and the rank.
inline constexpr Command<int, int> CmdFleetSetRank{"CmdFleetSetRank", Sender::Owner};
inline constexpr Command<int> CmdFleetKick{"CmdFleetKick", Sender::Owner};
inline constexpr Command<> CmdFleetLeave{"CmdFleetLeave", Sender::Owner};
// The currency and the amount.
inline constexpr Command<int, int> CmdFleetDonate{"CmdFleetDonate", Sender::Owner};
// The member and the gold.
inline constexpr Command<int, int> CmdFleetPay{"CmdFleetPay", Sender::Owner};
// The other fleet and the relation.
inline constexpr Command<int, int> CmdFleetSetRelation{"CmdFleetSetRelation", Sender::Owner};
inline constexpr Command<bool> CmdFleetFriendlyFire{"CmdFleetFriendlyFire", Sender::Owner};
// The tower and the job.
inline constexpr Command<std::string, int> CmdFleetTower{
    "CmdFleetTower", Sender::Owner, {.text = {MaxTowerIdText}}};

// A Fleets::View.
inline constexpr Call<JsonText> TargetFleetViewRpc{"TargetFleetViewRpc", Audience::Owner};
// A Fleets::SearchResult.
inline constexpr Call<JsonText> TargetFleetSearchRpc{"TargetFleetSearchRpc", Audience::Owner};
// The allies and the enemies of the player's fleet.
inline constexpr Call<std::vector<int>, std::vector<int>> TargetFleetRelRpc{"TargetFleetRelRpc",
                                                                            Audience::Owner};
// For each map, the id and the tag of the fleet that holds its island.
inline constexpr Call<std::vector<int>, std::vector<std::string>> TargetIslandOwnersRpc{
    "TargetIslandOwnersRpc", Audience::Owner};

}  // namespace saltmere

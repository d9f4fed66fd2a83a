// The commands and the call of the economy editor. All but the last two are answered by TargetAdminStatus.
#pragma once

#include "game/social/protocol.h"
#include "platform/net/messages.h"

namespace saltmere {

// Longer than any event's id.
inline constexpr int MaxEventIdText = 32;

// The whole document.
inline constexpr Command<JsonText> CmdAdminEconomySave{"CmdAdminEconomySave", Sender::Admin};
// The rule's index.
inline constexpr Command<int> CmdAdminSpawnAdmiral{"CmdAdminSpawnAdmiral", Sender::Admin};
// The event's id.
inline constexpr Command<std::string> CmdAdminEventNpcFire{
    "CmdAdminEventNpcFire", Sender::Admin, {.text = {MaxEventIdText}}};
inline constexpr Command<> CmdAdminEventNpcStatus{
    "CmdAdminEventNpcStatus", Sender::Admin, {.pace = StaffViewPace}};
inline constexpr Command<> CmdAdminEconomyRefresh{"CmdAdminEconomyRefresh", Sender::Admin};

// The events' ids, and a line on each.
inline constexpr Call<std::vector<std::string>, std::vector<std::string>> TargetEventNpcStatus{
    "TargetEventNpcStatus", Audience::Owner};

}  // namespace saltmere

// The commands and the call of the economy editor. All but the last two are answered by TargetAdminStatus.
#pragma once

#include "platform/net/messages.h"

namespace saltmere {

// The whole document.
inline constexpr Command<JsonText> CmdAdminEconomySave{"CmdAdminEconomySave", Sender::Admin};
// The rule's index.
inline constexpr Command<int> CmdAdminSpawnAdmiral{"CmdAdminSpawnAdmiral", Sender::Admin};
// The event's id.
inline constexpr Command<std::string> CmdAdminEventNpcFire{"CmdAdminEventNpcFire", Sender::Admin};
inline constexpr Command<> CmdAdminEventNpcStatus{"CmdAdminEventNpcStatus", Sender::Admin};
inline constexpr Command<> CmdAdminEconomyRefresh{"CmdAdminEconomyRefresh", Sender::Admin};

// The events' ids, and a line on each.
inline constexpr Call<std::vector<std::string>, std::vector<std::string>> TargetEventNpcStatus{
    "TargetEventNpcStatus", Audience::Owner};

}  // namespace saltmere

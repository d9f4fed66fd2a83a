// The commands and the call of the autopilot.
#pragma once

#include "game/autopilot/settings.h"
#include "platform/net/messages.h"

namespace saltmere {

inline constexpr Command<AutopilotSettings> CmdStartAutopilot{
    "CmdStartAutopilot",
    Sender::Owner,
    {.text = {AutopilotSettings::MaxNameText}, .list = AutopilotSettings::MaxListRead, .pace = 1}};
inline constexpr Command<> CmdStopAutopilot{"CmdStopAutopilot", Sender::Owner};

// The run is over, and its player asked for the game to quit then.
inline constexpr Call<> TargetQuitGameRpc{"TargetQuitGameRpc", Audience::Owner};

}  // namespace saltmere

// Ties a command's row to the code that handles it.
#pragma once

#include <functional>

#include "game/ship/player_target.h"
#include "game/ship/server_context.h"
#include "platform/core/refusal.h"
#include "platform/net/net_server.h"

namespace saltmere {

// Runs handler(ShipCombat& sender, arguments...). A Refusal that it returns becomes a toast, and an empty
// text refuses without a word.
template <class... Args, class Handler>
void OnCommand(ServerContext& server, const Command<Args...>& command, Handler handler) {
  server.net.OnCommand(command, [handler](NetObject& player, Args&... arguments) {
    ShipCombat& ship = static_cast<PlayerTarget&>(player).combat;
    if constexpr (std::is_void_v<std::invoke_result_t<Handler, ShipCombat&, Args&...>>) {
      std::invoke(handler, ship, arguments...);
    } else if (const Refusal refusal = std::invoke(handler, ship, arguments...);
               refusal && !refusal->empty()) {
      ship.TargetToast(*refusal);
    }
  });
}

// The same for a method: OnCommand(server, CmdRepair, this, &Hull::Repair).
template <class... Args, class Owner, class Method>
void OnCommand(ServerContext& server, const Command<Args...>& command, Owner* owner, Method method) {
  OnCommand(server, command, std::bind_front(method, owner));
}

// For a refusal that the player is not told of.
inline constexpr const char* Silently = "";

}  // namespace saltmere

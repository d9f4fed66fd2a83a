/*
 * Builds the trade stores on the server, four of them around the ship's loot, and then registers
 * the commands that trade answers.
 */
#include "game/trade/trade_services.h"

#include "game/ship/ship_commands.h"
#include "game/ship/ship_services.h"
#include "game/trade/market.h"
#include "game/trade/mojo_ritual.h"
#include "game/trade/protocol.h"

namespace saltmere {

TradeServices::TradeServices(ServerContext& server, ShipServices& ship)
    : auction(server, ship.loot),
      muzayede(server, ship.loot),
      lottery(server, ship.loot),
      coupons(server, ship.loot),
      loginBonus(server) {
  OnCommand(server, CmdBuy, &Buy);
  // std::ref is needed because bind_front would otherwise copy the context.
  OnCommand(server, CmdMojoRitual, std::bind_front(&PerformMojoRitual, std::ref(server)));
}

}  // namespace saltmere

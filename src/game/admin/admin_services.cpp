/*
 * Constructs the admin panel's command groups from the game's services, handing each only the
 * parts it works with. The members are built in the order in which the struct declares them.
 */
#include "game/admin/admin_services.h"

#include "game/population/population_services.h"
#include "game/ship/ship_services.h"
#include "game/social/chat_services.h"
#include "game/social/fleet_services.h"

namespace saltmere {

AdminServices::AdminServices(ShipServices& rules, ChatServices& chat, FleetServices& fleets,
                             PopulationServices& sea, TowerServices& islands, TradeServices& trade)
    : accounts(rules, chat.moderation),
      players(rules),
      moderation(rules.server, chat),
      allowance(rules),
      maps(rules.server, sea.stock),
      auctions(rules.server, trade),
      towers(rules.server, islands, fleets.store) {}

}  // namespace saltmere

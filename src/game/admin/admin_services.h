// The server's side of the admin panel.
#pragma once

#include "game/admin/account_commands.h"
#include "game/admin/allowance_commands.h"
#include "game/admin/auction_commands.h"
#include "game/admin/map_commands.h"
#include "game/admin/moderation_commands.h"
#include "game/admin/player_commands.h"
#include "game/admin/tower_commands.h"

namespace saltmere {

struct FleetServices;
struct PopulationServices;

// Owns the command groups by value. Several of them register handlers bound to their own address
// and keep references to the services passed in, so this object must stay where it was built, and
// those services must outlive it.
struct AdminServices {
  AdminServices(ShipServices& rules, ChatServices& chat, FleetServices& fleets, PopulationServices& sea,
                TowerServices& islands, TradeServices& trade);

  AccountCommands accounts;
  PlayerCommands players;
  ModerationCommands moderation;
  AllowanceCommands allowance;
  MapCommands maps;
  AuctionCommands auctions;
  TowerCommands towers;
};

}  // namespace saltmere

// The rules of this floor, as the server owns them and the higher floors use them.
#pragma once

#include "game/ship/account_binding.h"
#include "game/ship/boarding.h"
#include "game/ship/economy_copies.h"
#include "game/ship/gunnery.h"
#include "game/ship/hull.h"
#include "game/ship/items.h"
#include "game/ship/loot_grants.h"
#include "game/ship/movement.h"
#include "game/ship/rewards.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "game/ship/targeting.h"
#include "game/ship/travel.h"

namespace saltmere {

struct ShipServices {
  explicit ShipServices(ServerContext& server) : server(server) {}

  ServerContext& server;
  EconomyCopies economyCopies{server};
  AccountBinding binding{server, economyCopies};
  LootGrants loot{server};
  Movement movement{server};
  Travel travel{server};
  Items items{server};
  Targeting targeting{server};
  Gunnery gunnery{server, *this};
  Hull hull{server, travel};
  Boarding boarding{server, targeting};
};

}  // namespace saltmere

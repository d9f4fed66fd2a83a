// The living sea, as the server owns it and the higher floors use it.
#pragma once

#include "game/population/admirals.h"
#include "game/population/collecting.h"
#include "game/population/deaths.h"
#include "game/population/event_npc_store.h"
#include "game/population/npc_captains.h"
#include "game/population/population.h"
#include "game/population/target_spawner.h"
#include "game/population/treasures.h"

namespace saltmere {

struct PopulationServices {
  // Fills the maps. Without `populate` they get neither their default stock nor the scheduled events.
  PopulationServices(ServerContext& server, ShipServices& ship, bool populate);

  Treasures treasures;
  NpcCaptains npcs;
  TargetSpawner spawner;
  Population stock;
  Admirals admirals;
  Deaths deaths;
  Collecting collecting;
  EventNpcStore events;
};

}  // namespace saltmere

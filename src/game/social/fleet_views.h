// Builds what the fleet window is sent.
#pragma once

#include "game/social/fleet_records.h"

namespace saltmere {

class FleetIslands;
class FleetStore;
class Ships;

namespace Fleets {

View ViewFor(const FleetStore& store, const Ships& ships, const FleetIslands& islands, int playerId);

// Of many matches these are the oldest, not the largest.
SearchResult Search(const FleetStore& store, int playerId, const std::string& name, const std::string& tag);

}  // namespace Fleets
}  // namespace saltmere

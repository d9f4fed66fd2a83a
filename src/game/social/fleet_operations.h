// What players do to found and run fleets. Officers are the ranks Subay and Amiral.
#pragma once

#include <string>

#include "game/ship/server_context.h"
#include "game/social/fleet_records.h"
#include "platform/core/refusal.h"

namespace saltmere {

class FleetStore;
class LootGrants;
class ShipCombat;

class FleetOperations {
 public:
  FleetOperations(ServerContext& server, LootGrants& loot, FleetStore& store)
      : server(server), loot(loot), store(store) {}

  Refusal Create(ShipCombat& ship, const std::string& name, const std::string& tag, const std::string& desc);
  Refusal Apply(ShipCombat& ship, int fleetId);
  Refusal CancelApply(ShipCombat& ship, int fleetId);
  // The application is used up even when the acceptance is refused.
  Refusal Decide(ShipCombat& ship, int applicantId, bool accept);
  Refusal SetDesc(ShipCombat& ship, const std::string& desc);
  // The leader's rank hands the fleet over.
  Refusal SetRank(ShipCombat& ship, int memberId, int rank);
  Refusal Kick(ShipCombat& ship, int memberId);
  // The last member takes the fleet with him.
  Refusal Leave(ShipCombat& ship);
  Refusal Donate(ShipCombat& ship, int currency, int amount);
  Refusal Pay(ShipCombat& ship, int memberId, int amount);
  Refusal SetRelation(ShipCombat& ship, int otherId, int relation);
  Refusal SetFriendlyFire(ShipCombat& ship, bool on);

 private:
  // Null unless the player is an officer.
  Fleets::Fleet* CommandedBy(const ShipCombat& ship);
  Refusal CheckNames(const Fleets::Fleet& fleet) const;
  Refusal Admit(const ShipCombat& officer, Fleets::Fleet& fleet, const Fleets::Applicant& applicant);
  void Dissolve(ShipCombat& last, const Fleets::Fleet& fleet);
  void AnnounceLeader(const Fleets::Fleet& fleet, int playerId);
  std::string Today() const;

  ServerContext& server;
  LootGrants& loot;
  FleetStore& store;
};

}  // namespace saltmere

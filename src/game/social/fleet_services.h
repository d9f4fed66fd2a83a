// Fleets as the server owns them: their store, their commands, and the protection that they give.
#pragma once

#include "game/social/fleet_operations.h"
#include "game/social/fleet_store.h"

namespace saltmere {

class FleetIslands;
class Targetable;
struct ShipServices;
template <class... Args>
struct Command;

// The host ticks the store each frame and saves it at the end.
struct FleetServices {
  FleetServices(ServerContext& server, ShipServices& rules);

  // After an island has changed hands.
  void BroadcastIslandOwners() const;

  FleetStore store;
  FleetOperations operations;
  // The towers put themselves here before the first player comes.
  FleetIslands* islands = nullptr;

 private:
  // Runs operation(ship, arguments...) behind the throttle, and answers with its refusal or the text `done`.
  template <class... Args, class Operation>
  void OnOperation(const Command<Args...>& command, Operation operation, const char* done = nullptr);
  template <class Operation>
  void OnApplication(const Command<int, std::string, std::string>& command, Operation operation,
                     const char* done);

  void RegisterCommands();
  void FleetResult(ShipCombat& ship, const Refusal& refusal, const char* done) const;
  void TargetFleetView(ShipCombat& ship) const;
  void TargetFleetSearch(ShipCombat& ship, const std::string& name, const std::string& tag) const;
  void ServerSendIslandOwners(const ShipCombat& ship) const;
  bool FleetProtected(const ShipCombat& ship, const Targetable& target) const;

  ServerContext& server;
};

}  // namespace saltmere

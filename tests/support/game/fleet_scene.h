// Sets up fleets for a test without going through their commands.
#pragma once

#include "game/social/fleet_protocol.h"
#include "game/social/fleet_services.h"
#include "support/game/test_world.h"

namespace saltmere {

// The first player leads it. Accounts are opened as needed, and nobody pays. Returns the fleet's id.
int MakeFleet(TestWorld& world, const std::string& tag, const std::string& name,
              const std::vector<std::string>& players);

Fleets::Fleet& FleetById(TestWorld& world, int id);

// Waits out the throttle, sends the command, and returns the last toast that it brought, if any.
template <class... Args>
std::string Order(TestWorld& world, TestClient& player, const Command<Args...>& command,
                  Argument<Args>... arguments) {
  world.Skip(0.4s);
  player.toasts.clear();
  player.Send(command, arguments...);
  return player.LastToast();
}

Fleets::View AskFleetView(TestClient& player);

}  // namespace saltmere

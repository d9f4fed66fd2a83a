// The server's side of the economy editor.
#pragma once

#include <string>

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;
struct JsonText;
struct PopulationServices;
struct ShipServices;

// Constructing one hooks its private handlers to the server's commands, so they are reached by
// command and not by call. It owns none of the three references, whose targets must outlive it.
class EconomyCommands {
 public:
  EconomyCommands(ShipServices& rules, PopulationServices& sea);

 private:
  void Save(ShipCombat& admin, const JsonText& json);
  void SpawnAdmiral(ShipCombat& admin, int rule);
  void FireEvent(ShipCombat& admin, const std::string& id);
  void SendEventStatus(ShipCombat& admin);

  ServerContext& server;
  ShipServices& rules;
  PopulationServices& sea;
};

}  // namespace saltmere

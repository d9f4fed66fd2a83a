// Gives each admitted connection its ship, and takes care of the ship when the connection ends.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class Connection;
class SaltmereAuthenticator;
class ShipCombat;
struct PlayerAccount;
struct ShipServices;

class Players {
 public:
  Players(ShipServices& rules, SaltmereAuthenticator& authenticator);

 private:
  void Join(Connection& connection, PlayerAccount& account);
  void Reattach(Connection& connection, ShipCombat& ship);
  ShipCombat& Launch(Connection& connection, PlayerAccount& account);
  bool MayResumeWhereSaved(const ShipCombat& ship) const;
  void Leave(Connection& connection);

  ServerContext& server;
  ShipServices& rules;
  SaltmereAuthenticator& authenticator;
};

}  // namespace saltmere

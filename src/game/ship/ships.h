// The players' ships at sea, with or without their players, and everything that can be shot.
#pragma once

#include <string>
#include <unordered_map>

#include "game/ship/ship_combat.h"
#include "platform/core/roster.h"
#include "platform/core/save_folder.h"

namespace saltmere {

class AccountStore;
class Connection;

class Ships {
 public:
  Ships(NetServer& net, AccountStore& accounts) : net(net), accounts(accounts) {}

  // In the order of their arrival.
  const Roster<ShipCombat>& AllShips() const { return ships; }
  const Roster<Targetable>& AllTargets() const { return targets; }

  // The account's ship, also one that the autopilot sails for an absent player; null when it has none.
  ShipCombat* LiveShip(int accountId) const;
  // Null until the connection has its ship.
  static ShipCombat* Of(const Connection& connection);

  ShipCombat& Launch(PlayerAccount& account, const GameData& data);
  // Enlists a target that has been spawned and set up, at full health.
  void AddTarget(Targetable& target);

  // A toast and a logbook line for every ship at sea.
  void Announce(const std::string& text) const;

  // Whoever moves goods between a ship and a store calls this in the frame in which the store is saved.
  void CaptureAndSave(ShipCombat& ship, SaveFolder::Outcome outcome = {});
  // The same for an account that may or may not be at sea.
  void CaptureAndSave(PlayerAccount& account, SaveFolder::Outcome outcome = {});
  void SaveAllPlayers();

  // Each frame: saves and removes the ships that have neither a player nor an autopilot.
  void UpdateOfflineShips();
  // For a deleted account: an offline ship goes unsaved, and a connected one no longer answers to the id.
  void RemoveOfflineShip(int accountId);
  void RekeyOfflineShip(int oldId, int newId);

 private:
  NetServer& net;
  AccountStore& accounts;
  Roster<ShipCombat> ships;
  Roster<Targetable> targets;
  std::unordered_map<int, Handle<ShipCombat>> byAccount;
};

}  // namespace saltmere

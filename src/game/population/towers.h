// The towers in the world, and the changes of level and owner that keep each in step with its saved record.
#pragma once

#include <map>

#include "game/population/island_tower.h"
#include "game/population/tower_store.h"
#include "game/ship/server_context.h"
#include "platform/core/roster.h"

namespace saltmere {

class FleetStore;

class Towers {
 public:
  Towers(ServerContext& server, const FleetStore& fleets, TowerStore& store)
      : server(server), fleets(fleets), store(store) {}

  // One tower for each id of the layout, as it was saved.
  void SpawnTowers(TowerLayout places, Sieges& sieges);

  const TowerLayout& Layout() const { return layout; }
  const Roster<IslandTower>& All() const { return all; }
  // In the order of their slots.
  const Roster<IslandTower>& OnMap(int map) const;
  bool MapHasTowers(int map) const { return byMap.contains(map); }
  IslandTower* Find(const std::string& id) const;

  // The tower's record, marked as changed.
  TowerStore::Rec& Edit(const IslandTower& tower);
  // Whole seconds until its job ends, and until it rises by itself; 0 when that is due or not to come.
  int JobLeft(const IslandTower& tower) const;
  int RepairLeft(const IslandTower& tower) const;

  bool AttackableBy(const IslandTower& tower, const ShipCombat& ship) const;

  // A fleet that does not exist is nobody.
  void SetOwner(IslandTower& tower, int fleetId);
  // At full health.
  void Raise(IslandTower& tower, int level);
  // These two cancel its job, without a refund.
  void EmptySlot(IslandTower& tower);
  void ResetToDefault(IslandTower& tower);
  void EndJob(IslandTower& tower);

  void ServerRepair(IslandTower& tower);
  // The level at which it stands whenever its island has no owner. False while it has one.
  bool ServerAdminSetLevel(IslandTower& tower, int level);
  // Follows a change of the economy, keeping the share of its hit points.
  void ServerRefreshStats(IslandTower& tower);

 private:
  void ServerSetup(IslandTower& tower, const TowerDB::Entry& entry, int slot);
  void Restore(IslandTower& tower);
  void RestoreHp(IslandTower& tower);
  void SetLevel(IslandTower& tower, int level);
  int DefaultLevel(const IslandTower& tower) const;
  int SecondsUntil(Ticks time) const;

  ServerContext& server;
  const FleetStore& fleets;
  TowerStore& store;
  TowerLayout layout;
  Roster<IslandTower> all;
  std::map<int, Roster<IslandTower>> byMap;
  const Roster<IslandTower> none;
};

}  // namespace saltmere

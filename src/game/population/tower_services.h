// The island towers as the server owns them, and as fleets see them.
#pragma once

#include "game/population/sieges.h"
#include "game/population/tower_guns.h"
#include "game/population/tower_jobs.h"
#include "game/population/towers.h"
#include "game/social/fleet_islands.h"

namespace saltmere {

struct FleetServices;
struct ShipServices;

// The host ticks the towers and their store each frame, and saves the store at the end. The towers follow
// a new economy document by themselves.
struct TowerServices final : FleetIslands {
  TowerServices(ServerContext& server, ShipServices& rules, FleetServices& fleets);

  void SpawnTowers(TowerLayout layout = TowerLayout::Shipped());
  void TickTowers();

  int IslandOwner(int map) const override { return store.IslandOwner(map); }
  std::vector<Fleets::IslandView> IslandsView(int fleetId) const override;
  bool AttackableBy(const Targetable& tower, const ShipCombat& ship) const override;
  Refusal FleetAction(ShipCombat& ship, const std::string& towerId, int action) override;

  TowerStore store;
  Towers towers;
  TowerGuns guns;
  Sieges sieges;
  TowerJobs jobs;
};

}  // namespace saltmere

/*
 * The parts of the tower system are built and joined here, then driven each frame: jobs first,
 * then either free repair or the guns. The other methods answer the fleets' questions from the
 * store and the live towers. Fleets hold a pointer to this object, so it must stay at its address
 * while they use it.
 */
#include "game/population/tower_services.h"

#include "game/data/game_data.h"
#include "game/ship/ship_services.h"
#include "game/social/fleet_services.h"
#include "game/world/map_data.h"

namespace saltmere {

TowerServices::TowerServices(ServerContext& server, ShipServices& rules, FleetServices& fleets)
    : store(server.saves, server.clock),
      towers(server, fleets.store, store),
      guns(server, rules.hull, fleets.store, towers),
      sieges(server, fleets.store, store, towers, guns),
      jobs(server, fleets.store, store, towers, sieges) {
  fleets.islands = this;
  store.ownerSet.Connect([&fleets] { fleets.BroadcastIslandOwners(); });
  // New economy data changes the towers' maximum hit points, so they are refreshed at once.
  server.data.applied.Connect([this] {
    for (IslandTower& tower : towers.All()) towers.ServerRefreshStats(tower);
  });
}

void TowerServices::SpawnTowers(TowerLayout layout) {
  towers.SpawnTowers(std::move(layout), sieges);
  // Catches up with the work done while the server was down.
  for (IslandTower& tower : towers.All()) jobs.Tick(tower);
}

void TowerServices::TickTowers() {
  for (IslandTower& tower : towers.All()) {
    jobs.Tick(tower);
    // Tested after the job's tick, which may have changed the tower's level or hit points.
    if (tower.Empty()) continue;
    // An unowned tower, fallen or just damaged, is restored whole after enough calm. Owned ones
    // get nothing here; their fleet must order the work.
    if (!tower.Owned() && tower.hp < tower.maxHp && sieges.CalmFor(tower.map) >= TowerDB::AutoRepairSeconds) {
      towers.ServerRepair(tower);
    } else if (!tower.IsDead()) {
      guns.Tick(tower);
    }
  }
}

std::vector<Fleets::IslandView> TowerServices::IslandsView(int fleetId) const {
  std::vector<Fleets::IslandView> islands;
  for (const int map : store.IslandsOf(fleetId)) {
    if (!towers.MapHasTowers(map)) continue;
    islands.push_back({map, sieges.UnderAttack(map), MapData::Get(map).name, store.IslandSince(map), {}});
    for (const IslandTower& tower : towers.OnMap(map)) {
      // An empty slot has an internal maximum of 1, so it is shown as 0.
      islands.back().slots.push_back({tower.towerId, tower.slot, tower.level, tower.job,
                                      towers.JobLeft(tower), tower.hp, tower.Empty() ? 0 : *tower.maxHp});
    }
  }
  return islands;
}

// The cast is unchecked: the target passed in must be an IslandTower.
bool TowerServices::AttackableBy(const Targetable& tower, const ShipCombat& ship) const {
  return towers.AttackableBy(static_cast<const IslandTower&>(tower), ship);
}

Refusal TowerServices::FleetAction(ShipCombat& ship, const std::string& towerId, int action) {
  return jobs.FleetAction(ship, towerId, action);
}

}  // namespace saltmere

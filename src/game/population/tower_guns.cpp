/*
 * About twice a second a ticked tower picks one ship in range and, once reloaded, fires a volley
 * at it. A ship is hostile when it is on the map's list of aggressors, which the towers of that
 * map share, or when the owning fleet counts its fleet as an enemy. Looking for a target also
 * fills that list, and pruning shortens it. Later muzzles and damage run through the scheduler, so
 * each step checks ship and tower again.
 */
#include "game/population/tower_guns.h"

#include <algorithm>

#include "game/population/tower_protocol.h"
#include "game/population/towers.h"
#include "game/ship/hull.h"
#include "game/ship/ships.h"
#include "game/social/fleet_store.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"

namespace saltmere {
namespace {

// Ships this much farther than the nearest count as equally near.
constexpr float SameDistance = 0.75f;
constexpr float ShortestStagger = 0.1f;
constexpr float LongestStagger = 1.1f;
constexpr float AimHeight = 1.5f;

bool CanBeShot(const ShipCombat& ship) { return !ship.IsSunk() && !ship.hidden && !ship.HasAdminPanel(); }

}  // namespace

IslandTower* TowerAttackedBy(const ShipCombat& ship) {
  return ship.attacking ? AsTower(ship.AttackObj()) : nullptr;
}

void TowerGuns::Tick(IslandTower& tower) {
  const double now = server.clock.Time();
  if (now < tower.nextScan) return;
  tower.nextScan = now + ScanPeriod;

  PruneAggressors(tower.map);
  tower.current = PickTarget(tower);
  // The target is kept up to date during a build or a reload; only the volley waits. Firing is
  // tested on scans alone, so an interval of 1.2 s stretches to about 1.5 s.
  if (!tower.current || tower.job == TowerDB::JobBuild || now < tower.nextFire) return;
  tower.nextFire = now + TowerDB::Interval(server.data, tower.level);
  Volley(tower, tower.current, TowerDB::Damage(server.data, tower.level));
}

void TowerGuns::ServerTestShot(IslandTower& tower, ShipCombat& ship) {
  if (!tower.Empty()) Volley(tower, ship, 0);
}

bool TowerGuns::IsAggressor(int map, ShipCombat& ship) {
  return std::ranges::count(mapAggressors[map].ships, Handle(ship)) > 0;
}

void TowerGuns::AddAggressor(int map, ShipCombat& ship) {
  if (!IsAggressor(map, ship)) mapAggressors[map].ships.emplace_back(ship);
}

void TowerGuns::PruneAggressors(int map) {
  Aggressors& aggressors = mapAggressors[map];
  // The timer belongs to the map, so its towers prune the shared list once per period between
  // them, not once each.
  if (!aggressors.pruning.Due(server.clock.Time())) return;
  std::erase_if(aggressors.ships, [&](const Handle<ShipCombat>& ship) {
    const auto reaches = [&](const IslandTower& tower) {
      return tower.Standing() && ship->FlatDist(tower) <= tower.Range();
    };
    // The null test must come first, because the other two dereference the handle.
    return !ship || !CanBeShot(*ship) || !towers.OnMap(map).Find(reaches);
  });
}

bool TowerGuns::IsHostile(const IslandTower& tower, ShipCombat& ship) {
  if (!CanBeShot(ship) || !towers.AttackableBy(tower, ship)) return false;
  const IslandTower* attacked = TowerAttackedBy(ship);
  // Firing at one tower makes the ship a target for the others on that map, even after it stops
  // attacking.
  if (attacked && attacked->map == tower.map) AddAggressor(tower.map, ship);
  const Fleets::Fleet* owner = fleets.ById(tower.ownerFleet);
  return IsAggressor(tower.map, ship) || (owner && Fleets::Lists(owner->enemies, ship.fleetId));
}

ShipCombat* TowerGuns::PickTarget(const IslandTower& tower) {
  const float range = tower.Range();
  float nearest = range;
  candidates.clear();
  for (ShipCombat& ship : server.ships.AllShips()) {
    const float distance = ship.FlatDist(tower);
    if (distance > range || !IsHostile(tower, ship)) continue;
    candidates.push_back({&ship, distance});
    nearest = std::min(nearest, distance);
  }

  // With ships at 10, 10.5 and 11, the limit is 10.75 and the first two remain.
  std::erase_if(candidates, [&](const Candidate& each) { return each.distance > nearest + SameDistance; });
  if (candidates.empty()) return nullptr;
  // Staying with the current target stops a tower from switching at random between ships that are
  // about equally near.
  if (std::ranges::count(candidates, tower.current.Get(), &Candidate::ship) > 0) return tower.current.Get();
  return candidates[server.random.Range(0, Count(candidates))].ship;
}

void TowerGuns::Volley(IslandTower& tower, Handle<ShipCombat> victim, int damage) {
  Shoot(tower, victim, 0, damage);
  // Every muzzle carries the full damage, so three muzzles can deal three times the value passed
  // in.
  for (int muzzle = 1; muzzle < tower.MuzzleCount(towers.Layout()); ++muzzle) {
    server.scheduler.After(tower, server.random.Range(ShortestStagger, LongestStagger),
                           [=, this, &tower] { Shoot(tower, victim, muzzle, damage); });
  }
}

void TowerGuns::Shoot(IslandTower& tower, Handle<ShipCombat> victim, int muzzle, int damage) {
  if (!victim || tower.IsDead()) return;
  tower.Send(TowerCalls::RpcShoot, muzzle, victim->Position() + Up * AimHeight);
  // A test shot ends here: observers see it, but no damage is scheduled.
  if (damage <= 0) return;
  server.scheduler.After(tower, VolleyFlightTime, [=, this, &tower] {
    if (!victim || tower.IsDead() || victim->IsSunk()) return;
    hull.TakeDamage(*victim, damage, tower.ShownName(), false, VolleyTextDelay);
  });
}

}  // namespace saltmere

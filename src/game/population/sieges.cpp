/*
 * Follows a siege from the first hit to the change of owner. AcceptHit refuses a hit or credits it
 * before the damage is done, Withstood handles a tower that survives, and the targetDied event
 * leads to ServerDestroyed. When a map's last tower falls to a rival fleet, Conquer picks the
 * winner from the damage shares, and HandOver then clears them. An owner set without a fight, or
 * lost because the fleet is gone, passes through the same HandOver.
 */
#include "game/population/sieges.h"

#include "game/data/first_with.h"
#include "game/population/tower_guns.h"
#include "game/population/tower_protocol.h"
#include "game/population/towers.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "game/social/fleet_store.h"
#include "game/world/map_data.h"
#include "platform/core/scheduler.h"

namespace saltmere {
namespace {

// After so long without a hit, the damage dealt so far counts no more.
constexpr double SiegeResetSeconds = 1800;
constexpr float HitBlastSize = 0.7f;
constexpr float FallBlastSize = 2.6f;
constexpr float LongestBlastDelay = 3;
// From the explosion of a fleet's tower until its slot is empty.
constexpr float RuinSeconds = 0.2f;

}  // namespace

Sieges::Sieges(ServerContext& server, FleetStore& fleets, TowerStore& store, Towers& towers, TowerGuns& guns)
    : server(server), fleets(fleets), store(store), towers(towers), guns(guns) {
  fleets.fleetGone.Connect([this](int fleetId) { OnFleetGone(fleetId); });
  server.events.targetDied.Connect([this](Targetable& target) {
    if (IslandTower* tower = AsTower(&target)) ServerDestroyed(*tower);
  });
}

bool Sieges::AcceptHit(IslandTower& tower, const Hit& hit) {
  if (!tower.Standing()) return false;
  if (hit.attacker) {
    if (!towers.AttackableBy(tower, *hit.attacker)) return false;
    tower.lastAttacker = hit.attacker;
    guns.AddAggressor(tower.map, *hit.attacker);
    // Only damage that the tower can still take is credited: a shot of 500 at a tower with 120 hit
    // points left counts as 120.
    Credit(tower.map, hit.attacker->fleetId, std::min(hit.amount, *tower.hp));
  }
  // Renewed after Credit, which needs the time of the previous hit to tell whether the siege has
  // gone cold. A hit without an attacker also keeps the siege alive.
  byMap[tower.map].lastMapHit = server.clock.Time();
  return true;
}

void Sieges::Credit(int map, int fleetId, int damage) {
  if (damage <= 0) return;
  std::vector<Share>& shares = byMap[map].siegeDamage;
  // The shares of all fleets lapse together, and the present hit then opens a new list.
  if (CalmFor(map) > SiegeResetSeconds) shares.clear();
  Share* share = FirstWith(shares, &Share::fleetId, fleetId);
  if (!share) share = &shares.emplace_back(Share{fleetId, 0});
  share->damage += damage;
}

void Sieges::Withstood(IslandTower& tower, const Hit& hit) {
  tower.Send(TowerCalls::RpcBlast, HitBlastSize, Clamp(hit.textDelay, 0, LongestBlastDelay));
  if (!tower.Rising()) return;
  // The work goes on from the damaged state, and still ends on time.
  TowerStore::Rec& rec = towers.Edit(tower);
  rec.jobHp = tower.hp;
  rec.jobStart = server.clock.UtcNow();
}

double Sieges::CalmFor(int map) const {
  const auto found = byMap.find(map);
  return server.clock.Time() - (found == byMap.end() ? 0 : found->second.lastMapHit);
}

// Goes by what ships are attacking at this moment, not by past hits, so it can be false while
// CalmFor is still small.
bool Sieges::UnderAttack(int map) const {
  return server.ships.AllShips().Find([&](const ShipCombat& ship) {
    const IslandTower* tower = TowerAttackedBy(ship);
    return tower && tower->map == map && tower->Standing();
  });
}

void Sieges::ServerDestroyed(IslandTower& tower) {
  TowerStore::Rec& rec = towers.Edit(tower);
  rec.down = true;
  // An owned tower gets no repair time, since its slot is to be emptied. The clock counts in
  // ticks, so the seconds are converted before they are added.
  rec.repairAt =
      tower.Owned() ? 0 : server.clock.UtcNow() + ToLong(TowerDB::AutoRepairSeconds) * TicksPerSecond;
  tower.current = nullptr;
  tower.Send(TowerCalls::RpcBlast, FallBlastSize, tower.deathDelay);

  const ShipCombat* killer = tower.lastAttacker.Get();
  // Relies on the fallen tower no longer counting as standing, so that finding none means this was
  // the last.
  const bool last = !towers.OnMap(tower.map).Find(std::mem_fn(&IslandTower::Standing));
  // If the last attacker is gone, has no fleet or belongs to the owner's, the island does not
  // change hands.
  if (last && killer && killer->fleetId != 0 && killer->fleetId != tower.ownerFleet)
    return Conquer(tower.map, *killer);

  if (!tower.Owned()) return;
  server.scheduler.After(tower, tower.deathDelay + RuinSeconds, [this, &tower] {
    // The slot may have been emptied or given to nobody during the delay, so both conditions are
    // tested again.
    if (tower.IsDead() && tower.Owned()) towers.EmptySlot(tower);
  });
}

int Sieges::Winner(int map, int previousOwner) {
  Share best{0, 0};
  for (const Share& share : byMap[map].siegeDamage) {
    // The previous owner and fleets that no longer exist are skipped, however much they dealt. The
    // strict comparison leaves a tie to the earlier share: with 500, 800 and 800, the second wins.
    if (share.damage > best.damage && share.fleetId != previousOwner && fleets.ById(share.fleetId))
      best = share;
  }
  return best.fleetId;
}

void Sieges::Conquer(int map, const ShipCombat& killer) {
  const int previousOwner = store.IslandOwner(map);
  // Must be worked out before HandOver, which clears the shares it is drawn from. With no
  // claimant, the island falls to the killer's fleet.
  const int claimant = Winner(map, previousOwner);
  const Fleets::Fleet* winner = fleets.ById(claimant != 0 ? claimant : *killer.fleetId);
  if (!winner) return;

  HandOver(map, winner->id);
  for (IslandTower& tower : towers.OnMap(map)) {
    towers.SetOwner(tower, winner->id);
    towers.EmptySlot(tower);
    // Only odd slots are raised again: of slots 0 to 3, the new owner gets towers on 1 and 3 and
    // finds the others empty.
    if (tower.slot % 2 == 1) towers.Raise(tower, 1);
  }

  TellOfConquest(map, *winner, previousOwner, killer);
}

void Sieges::TellOfConquest(int map, const Fleets::Fleet& winner, int previousOwner,
                            const ShipCombat& killer) {
  const std::string& island = MapData::Get(map).name;
  // The winner's log credits the killer with the conquest only if they belong to that fleet.
  // Otherwise it says that they felled the last tower and that the island went to the fleet with
  // the most damage.
  const char* deed = winner.id == killer.fleetId
                         ? " adasını fethetti"
                         : " adasının son kulesini yıktı; ada en çok hasarı veren filomuza geçti";
  fleets.IslandLog(winner.id, killer.playerName, island + deed);
  fleets.IslandLog(previousOwner, killer.playerName,
                   fmt::format("{} adası [{}] filosuna geçti", island, winner.tag));
  const std::string news =
      fmt::format("⚑ {} adası [{}] {} filosunun himayesine geçti!", island, winner.tag, winner.name);
  for (const ShipCombat& ship : server.ships.AllShips()) ship.TargetToast(news);
}

void Sieges::HandOver(int map, int fleetId) {
  byMap[map].siegeDamage.clear();
  guns.ForgetAggressors(map);
  for (ShipCombat& ship : server.ships.AllShips()) {
    const IslandTower* tower = AsTower(ship.AttackObj());
    if (!tower || tower->map != map) continue;
    // A player who attacks the tower while having something else selected keeps that selection.
    if (ship.target.Is(*tower)) ship.target = nullptr;
    ship.StopAttack();
  }
  store.SetIslandOwner(map, fleetId);
}

void Sieges::ServerSetIslandOwner(int map, int fleetId) {
  if (!fleets.ById(fleetId)) fleetId = 0;
  HandOver(map, fleetId);
  for (IslandTower& tower : towers.OnMap(map)) {
    towers.SetOwner(tower, fleetId);
    if (fleetId == 0) {
      towers.ResetToDefault(tower);
    } else if (tower.IsDead()) {
      towers.EmptySlot(tower);
    } else {
      TowerStore::Rec& rec = towers.Edit(tower);
      // A tower still standing stays as it is: a pending repair is dropped and its present level
      // goes into the record.
      rec.repairAt = 0;
      rec.level = tower.level;
    }
  }
}

void Sieges::OnFleetGone(int fleetId) {
  for (const int map : store.IslandsOf(fleetId)) ServerSetIslandOwner(map, 0);
}

}  // namespace saltmere

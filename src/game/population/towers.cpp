/*
 * Towers are spawned from the layout, given their saved owner, level and job, and later changed
 * together with their records. Most changes pass through Raise, which sets the level, records it
 * and restores health. SetLevel and SetOwner touch only the live tower, so their callers must see
 * to the store.
 */
#include "game/population/towers.h"

#include "game/ship/ships.h"
#include "game/social/fleet_store.h"
#include "platform/net/net_server.h"

namespace saltmere {

void Towers::SpawnTowers(TowerLayout places, Sieges& sieges) {
  layout = std::move(places);
  if (layout.Entries().empty()) return;

  for (const TowerDB::Entry& entry : layout.Entries()) {
    // A repeated id is skipped, so the first entry with it counts.
    if (entry.id.empty() || Find(entry.id)) continue;
    IslandTower& tower = server.net.Spawn<IslandTower>(server.data);
    tower.sieges = &sieges;
    all.Add(tower);
    byMap[entry.map].Add(tower);
    // The tower is already in its map's roster, so the count is its own slot number, starting at
    // 1.
    ServerSetup(tower, entry, byMap[entry.map].CountAlive());
    server.ships.AddTarget(tower);
    RestoreHp(tower);
  }
  Log::Info("Saltmere: {} ada kulesi dogdu.", all.CountAlive());
}

void Towers::ServerSetup(IslandTower& tower, const TowerDB::Entry& entry, int slot) {
  tower.Teleport({entry.x, 0, entry.z}, 0);
  tower.towerId = entry.id;
  tower.map = entry.map;
  tower.slot = slot;
  tower.editorLevel = TowerDB::ClampLevel(entry.level);
  tower.SetScale(TowerDB::ScaleOf(entry));
  tower.muzzles.Assign(TowerDB::MuzzlesOf(entry));
  tower.blastOffset = Vec3(entry.bx, 0, entry.bz);
  // Comes last, as it needs the id, map, slot and editorLevel set above.
  Restore(tower);
}

void Towers::Restore(IslandTower& tower) {
  const int savedOwner = store.IslandOwner(tower.map);
  SetOwner(tower, savedOwner);
  // The saved fleet no longer exists. Clearing the owner here means the island's next tower
  // already reads 0.
  if (savedOwner != tower.ownerFleet) store.SetIslandOwner(tower.map, 0);

  TowerStore::Rec& rec = store.Get(tower.towerId);
  if (!tower.Owned()) {
    rec.level = TowerStore::UseDefaultLevel;
    rec.job = TowerDB::JobNone;
  } else if (rec.down && rec.level != 0) {
    // On an owned island a tower that was down loses its slot on restart and must be built again.
    EmptySlot(tower);
  }
  tower.job = rec.job;
  SetLevel(tower, rec.level >= 0 ? rec.level : DefaultLevel(tower));
}

// Runs after Restore, whose level, job and maximum it relies on. A rising tower resumes from the
// hit points at the job's start, at least 1, and the job's next progress step lifts it further.
void Towers::RestoreHp(IslandTower& tower) {
  TowerStore::Rec& rec = store.Get(tower.towerId);
  if (tower.Empty() || rec.down || rec.repairAt > server.clock.UtcNow()) {
    tower.hp = 0;
    return;
  }
  rec.repairAt = 0;
  if (tower.Rising()) tower.hp = Clamp(rec.jobHp, 1, tower.maxHp);
}

const Roster<IslandTower>& Towers::OnMap(int map) const { return MapHasTowers(map) ? byMap.at(map) : none; }

IslandTower* Towers::Find(const std::string& id) const {
  return all.Find([&](const IslandTower& tower) { return *tower.towerId == id; });
}

TowerStore::Rec& Towers::Edit(const IslandTower& tower) {
  store.Changed();
  return store.Get(tower.towerId);
}

// Fractions are dropped: 59.9 seconds give 59, and less than one second gives 0.
int Towers::SecondsUntil(Ticks time) const {
  const Ticks now = server.clock.UtcNow();
  return time > now ? NarrowToInt((time - now) / TicksPerSecond) : 0;
}

int Towers::JobLeft(const IslandTower& tower) const {
  return tower.job == TowerDB::JobNone ? 0 : SecondsUntil(store.Get(tower.towerId).jobEnd);
}

int Towers::RepairLeft(const IslandTower& tower) const {
  return SecondsUntil(store.Get(tower.towerId).repairAt);
}

bool Towers::AttackableBy(const IslandTower& tower, const ShipCombat& ship) const {
  if (tower.Empty() || ship.fleetId == 0 || ship.fleetId == tower.ownerFleet) return false;
  const Fleets::Fleet* owner = fleets.ById(tower.ownerFleet);
  // Without an owner, any ship that belongs to a fleet may attack.
  return !owner || !Fleets::Lists(owner->allies, ship.fleetId);
}

void Towers::SetOwner(IslandTower& tower, int fleetId) {
  const Fleets::Fleet* owner = fleets.ById(fleetId);
  tower.ownerFleet = owner ? owner->id : 0;
  tower.ownerTag = owner ? owner->tag : "";
  tower.displayName = IslandTower::NameFor(tower.slot, tower.ownerTag);
  // The old target may belong to the new owner, so the next scan must choose again.
  tower.current = nullptr;
}

void Towers::SetLevel(IslandTower& tower, int level) {
  // Set first, because Empty in the next lines depends on it.
  tower.level = Clamp(level, 0, TowerDB::MaxLevel);
  tower.maxHp = tower.Empty() ? 1 : TowerDB::Hp(server.data, tower.level);
  tower.xpReward = tower.Empty() ? 0 : TowerDB::Xp(tower.level);
}

int Towers::DefaultLevel(const IslandTower& tower) const {
  const int adminLevel = store.Get(tower.towerId).adminLevel;
  return adminLevel > 0 ? TowerDB::ClampLevel(adminLevel) : tower.editorLevel;
}

void Towers::Raise(IslandTower& tower, int level) {
  SetLevel(tower, level);
  Edit(tower).level = tower.level;
  ServerRepair(tower);
}

void Towers::EmptySlot(IslandTower& tower) {
  EndJob(tower);
  Raise(tower, 0);
  // Needed because ServerRepair leaves the hit points of an empty slot alone.
  tower.hp = 0;
}

void Towers::ResetToDefault(IslandTower& tower) {
  EndJob(tower);
  Raise(tower, DefaultLevel(tower));
  // Raise has just recorded a fixed level. Overwriting it lets the tower follow later changes of
  // its default after a restart.
  Edit(tower).level = TowerStore::UseDefaultLevel;
}

void Towers::EndJob(IslandTower& tower) {
  TowerStore::Rec& rec = Edit(tower);
  tower.job = rec.job = TowerDB::JobNone;
  rec.jobEnd = 0;
}

void Towers::ServerRepair(IslandTower& tower) {
  TowerStore::Rec& rec = Edit(tower);
  rec.repairAt = 0;
  rec.down = false;
  if (!tower.Empty()) tower.hp = tower.maxHp;
}

bool Towers::ServerAdminSetLevel(IslandTower& tower, int level) {
  if (tower.Owned()) return false;
  // Stored before the reset, which reads it through DefaultLevel.
  Edit(tower).adminLevel = TowerDB::ClampLevel(level);
  ResetToDefault(tower);
  return true;
}

void Towers::ServerRefreshStats(IslandTower& tower) {
  if (!tower.Empty()) tower.ResizeHp(TowerDB::Hp(server.data, tower.level));
}

}  // namespace saltmere

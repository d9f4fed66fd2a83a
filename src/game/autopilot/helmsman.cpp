/*
 * Turns the wishes of the Lookout into one step of sailing, firing or collecting. Think takes a
 * single branch: retreat goes before a fight, a target already held before a new choice, and
 * wandering is left for when nothing is wanted. What must last between thoughts, such as
 * deadlines, the retreat flag and the side treasure, lives in the ship's AutopilotRun, because a
 * Helmsman is made for a single thought. Failures are passed on there too: a lack of ammunition or
 * keys sets a time until which the Lookout scores such things as unwanted.
 */
#include "game/autopilot/helmsman.h"

#include "game/autopilot/supplies.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/population/treasure.h"
#include "game/ship/ship_services.h"
#include "platform/core/clock.h"

namespace saltmere {
namespace {

constexpr float RepairedPercent = 95;
constexpr float PursuitMargin = 10;
constexpr float FleeDistance = 40;
// Shares of the ship's range: where it takes up its post, and how far around a target it collects.
constexpr float ApproachRange = 0.75f;
constexpr float SideTreasureRange = 0.76f;

constexpr double MovePeriod = 1;
constexpr double FleePeriod = 1.5;
constexpr double WanderPeriod = 5;
constexpr double Backoff = 20;

// The open water wanted around a goal, in cells.
constexpr int PostClearance = 2;
constexpr int TravelClearance = 3;

// The fight's slot is added to this number, so the numbers just above it are in use as well.
constexpr int NoAmmoWarning = 100;
constexpr int NoKeyWarning = 300;
constexpr int NoIceKeyWarning = 301;

}  // namespace

Helmsman::Helmsman(ShipServices& rules, PopulationServices& sea, ShipCombat& ship)
    : server(rules.server),
      rules(rules),
      sea(sea),
      ship(ship),
      run(ship.State<AutopilotRun>()),
      lookout(server, sea.treasures, ship) {}

// A target is kept for as long as it is wanted; treasure is chosen anew at every thought.
void Helmsman::Think() {
  if (ShouldRetreat()) return RetreatTick();

  if (Targetable* target = ship.TargetObj()) {
    if (!target->IsDead() && lookout.ApPrio(*target) != Lookout::Unwanted) return AttackTick(*target);
    DropTarget();
  }
  const Lookout::Choice choice = lookout.ChooseNext();
  if (choice.target) return AttackTick(*choice.target);
  if (choice.treasure) return TreasureTick(*choice.treasure);
  WanderTick();
}

bool Helmsman::ShouldRetreat() {
  // A maximum below 2 counts as 1, so that no hull is ever out of reach of a percentage.
  const float percent =
      static_cast<float>(ship.hp) * 100 / static_cast<float>(ship.maxHp < 2 ? 1 : ship.maxHp);
  // The bar moves with the flag. With repairPercent 30 a retreat starts below 30 percent, and at
  // 40 it still goes on, since it now ends only at 95; one fixed bar would send the ship back into
  // the fight after the first repaired point.
  run.apRetreating =
      percent < (run.apRetreating ? RepairedPercent : static_cast<float>(run.ap.repairPercent));
  return run.apRetreating;
}

void Helmsman::RetreatTick() {
  DropTarget();
  const NpcShip* pursuer = sea.npcs.ServerAll().Find([&](const NpcShip& npc) {
    // An attacker with range 30 counts as a pursuer up to a distance of 40. Repairs are not
    // started while there is one.
    return npc.IsAttacking(ship) && ship.FlatDist(npc) < npc.range + PursuitMargin;
  });
  ship.autopilotStatus = pursuer ? "Tamire çekiliyor" : "Tamir ediliyor";
  if (pursuer && Due(run.apNextMove, FleePeriod)) rules.movement.ServerMoveTo(ship, FleePoint(*pursuer));
  if (!pursuer && !ship.repairing) rules.hull.TryStartRepair(ship);
}

Vec3 Helmsman::FleePoint(const NpcShip& pursuer) {
  const Vec3 away = ship.Position() + Normalized(Flat(ship.Position() - pursuer.Position())) * FleeDistance;
  // Water on a neighbouring map will not do, as the flight has to stay on the ship's own map.
  if (server.maps.IsWater(away) && MapData::MapIndexAt(away) == ship.Map()) return away;
  return server.maps.OpenWaterNear(server.random, ship.Map(), away, TravelClearance);
}

void Helmsman::AttackTick(Targetable& target) {
  // Read before Arm, which sets attackTarget to this target: afterwards, firing at the previous
  // target would pass for firing at this one.
  const bool wasFiring = ship.attacking && ship.attackTarget.Is(target);
  if (const Fight fight = FightWith(target); !Arm(target, fight)) {
    WarnOfNoAmmo(fight);
    return DropTarget();
  }
  const float range = ship.CurrentRange();
  const bool atPost = ship.FlatDist(target) <= range * ApKeepRange;
  // With a range of 50 the firing starts within 40, but once begun it goes on at 45, so a target
  // that drifts over the line does not break it off.
  ship.attacking = atPost || wasFiring;

  if (Treasure* side = lookout.FindSideTreasure(target.Position(), range * SideTreasureRange)) {
    const char* doing = side->IsChest()     ? "sandık açılıyor"
                        : side->IsSparkle() ? "pırıltı toplanıyor"
                                            : "toplanıyor";
    ship.autopilotStatus = target.ShownName() + " vuruluyor + " + doing;
    return CollectTreasureStep(*side);
  }
  ship.autopilotStatus = target.ShownName() + " hedefleniyor";
  if (atPost) return ship.controller.ServerStop();
  if (Due(run.apNextMove, MovePeriod)) Approach(target);
}

// Without ammunition, that kind of fight is left alone for a while.
bool Helmsman::Arm(Targetable& target, Fight fight) {
  const std::optional<int> ammo = PickAmmo(ship, run.ap, fight);
  if (!ammo) {
    // For the next 20 seconds HasAmmoFor is false for this slot, so the Lookout passes over this
    // kind of fight instead of choosing the same target again at the next thought.
    run.apNoAmmoUntil[fight.Slot()] = server.clock.Time() + Backoff;
    return false;
  }
  SelectAmmo(ship, *ammo);
  ship.target = &target;
  ship.attackTarget = &target;
  return true;
}

void Helmsman::WarnOfNoAmmo(Fight fight) {
  const std::string speaker = fight.event ? "Yardımcı Kaptan (Etkinlik): " : "Yardımcı Kaptan: ";
  const char* lack =
      fight.cannons ? "gülle (ya da top) yok, NPC'ler atlanıyor." : "zıpkın yok, canavarlar atlanıyor.";
  ship.WarnOnce(NoAmmoWarning + fight.Slot(), speaker + lack);
}

void Helmsman::Approach(const Targetable& target) {
  const Vec3 towardsShip = Normalized(Flat(ship.Position() - target.Position()));
  Vec3 post = Flat(target.Position()) + towardsShip * (ship.CurrentRange() * ApproachRange);
  if (!server.maps.IsWater(post)) {
    post = server.maps.OpenWaterNear(server.random, MapData::MapIndexAt(post), post, PostClearance);
  }
  // The lattice or the coast may put the post out of range, where the ship would wait for ever. It then makes
  // for the target itself, and stops once it can fire.
  const Vec3 berth = ship.Lattice() ? MapData::SnapToLattice(post) : post;
  // With a range of 50 the post lies 37.5 from the target and must end up within 40; snapped to a
  // point 42 away, it is given up for the target's own position.
  const bool inRange = DistanceXZ(berth, target.Position()) <= ship.CurrentRange() * ApKeepRange;
  rules.movement.ServerMoveTo(ship, inRange ? post : Flat(target.Position()));
}

void Helmsman::CollectTreasureStep(Treasure& treasure) {
  // A change of treasure resets the deadline, so that the ship turns towards the new one at once
  // and not up to a second later.
  if (!std::exchange(run.apSideTreasure, treasure).Is(treasure)) run.apSideMoveAt = 0;
  if (WithinReach(treasure)) {
    ship.controller.ServerStop();
    if (!sea.collecting.ChestDwellDone(ship, &treasure)) return;
    ApCollect(treasure);
    run.apSideTreasure = nullptr;
  } else if (Due(run.apSideMoveAt, MovePeriod)) {
    rules.movement.ServerMoveTo(ship, Flat(treasure.Position()));
  }
}

void Helmsman::TreasureTick(Treasure& treasure) {
  std::string status = treasure.IsChest()     ? "Sandık açılıyor"
                       : treasure.IsSparkle() ? "Pırıltı toplanıyor"
                                              : "Toplanıyor";
  if (FireWhileMoving()) {
    // FireWhileMoving has just set the target in Arm, so TargetObj is not null here.
    status += " + " + ship.TargetObj()->ShownName() + " vuruluyor";
  } else {
    DropTarget();
  }
  ship.autopilotStatus = status;

  if (WithinReach(treasure)) {
    if (sea.collecting.ChestDwellDone(ship, &treasure)) ApCollect(treasure);
  } else if (Due(run.apNextMove, MovePeriod)) {
    rules.movement.ServerMoveTo(ship, Flat(treasure.Position()));
  }
}

bool Helmsman::FireWhileMoving() {
  Targetable* target = lookout.FindTargetInRange();
  if (!target || !Arm(*target, FightWith(*target))) return false;
  ship.attacking = true;
  return true;
}

// A sparkle is never waited for: the ship takes it in passing.
bool Helmsman::WithinReach(const Treasure& treasure) const {
  return !treasure.IsSparkle() && ship.FlatDist(treasure) <= Treasure::ChestOpenRadius;
}

void Helmsman::ApCollect(Treasure& treasure) {
  if (!treasure.IsChest() || EnsureKey(treasure)) sea.collecting.Take(ship, treasure);
}

bool Helmsman::EnsureKey(const Treasure& chest) {
  const AutopilotSettings& ap = run.ap;
  const bool ice = chest.IsIceBox();
  const int key = ice ? StockIceKey : StockKey;
  if (ship.Stock(key) <= 0 && (ice ? ap.evKeyAutoBuy : ap.keyAutoBuy)) {
    AutoBuy(ship, key, ice ? ap.evKeyBuyPacks : ap.keyBuyPacks, ice);
  }
  // The stock is read again because buying may have been switched off or have failed.
  if (ship.Stock(key) > 0) return true;

  (ice ? run.apNoIceKeyUntil : run.apNoKeyUntil) = server.clock.Time() + Backoff;
  if (ice) {
    ship.WarnOnce(NoIceKeyWarning, "Yardımcı Kaptan: buz sandığı anahtarı yok, buz sandıkları atlanıyor.");
  } else {
    ship.WarnOnce(NoKeyWarning, "Yardımcı Kaptan: sandık anahtarı yok, sandıklar atlanıyor.");
  }
  return false;
}

void Helmsman::WanderTick() {
  ship.attacking = false;
  ship.autopilotStatus = ApSearchingStatus;
  // IsMoving has to be asked first: Due would move the deadline even while the ship is still under
  // way.
  if (ship.controller.IsMoving() || !Due(run.apNextWander, WanderPeriod)) return;
  rules.movement.ServerMoveTo(
      ship, server.maps.RandomOpenWater(server.random, TravelClearance, false, ship.Map(), 0));
}

Fight Helmsman::FightWith(const Targetable& target) const {
  return {.event = lookout.ApUsesEventAmmo(target), .cannons = target.AcceptsAmmo(HollowCannon)};
}

// attackTarget keeps its old value; clearing `attacking` is enough, since AttackTick tests both.
void Helmsman::DropTarget() {
  ship.attacking = false;
  ship.target = nullptr;
}

bool Helmsman::Due(double& deadline, double period) const {
  if (server.clock.Time() < deadline) return false;
  deadline = server.clock.Time() + period;
  return true;
}

}  // namespace saltmere

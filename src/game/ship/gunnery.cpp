/*
 * Turns a ship's standing attack into shots. The fire loop checks target, reload, range and stock,
 * then takes the ammunition, starts the reload and rolls the whole damage at once; the scheduler
 * lands that finished hit after the flight. Elite points and switched items are therefore settled
 * when the shot leaves, even if the target is gone before it lands.
 */
#include "game/ship/gunnery.h"

#include "game/data/cannon_db.h"
#include "game/data/economy_rules.h"
#include "game/data/game_data.h"
#include "game/ship/ship_services.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"

namespace saltmere {
namespace {

// WarnOnce also takes ammunition ids as its key, so this has to differ from them.
constexpr int NoCannonsWarning = -1;

// Damage is never negative, however the factors are set.
int Scaled(int damage, float factor) { return std::max(0, RoundToInt(static_cast<float>(damage) * factor)); }

// Drops what is gone or dead, and gives what is left to shoot at.
Targetable* KeepAttackTarget(ShipCombat& ship) {
  if (const Targetable* selected = ship.TargetObj(); !selected || selected->IsDead()) ship.target = nullptr;
  // An attack without a target of its own takes the selected one, which is why a dead selection is
  // cleared first.
  if (ship.attacking && !ship.attackTarget.IsSet()) ship.attackTarget = ship.target;

  Targetable* target = ship.AttackObj();
  if (ship.attacking && ship.CanAct() && target && !target->IsDead()) return target;
  ship.StopAttack();
  return nullptr;
}

// The loaded kind wins if the target takes it. The last fallback is not checked, so the caller
// asks the target once more.
int AmmoFor(const ShipCombat& ship, const Targetable& target) {
  if (target.AcceptsAmmo(ship.ammo)) return ship.ammo;
  return target.AcceptsAmmo(ship.lastHarpoon) ? ship.lastHarpoon : ship.lastCannon;
}

}  // namespace

int ElitePointsPerBall(int ammo, bool iceCannon) {
  switch (ammo) {
    case XmasCannon: return 1;
    case SnowCannon: return 2;
    case IceCannon: return iceCannon ? 4 : 2;
    default: return 0;
  }
}

// Seven points with two candles: 7 * 12 = 84, plus 9 is 93, which gives 9 for 8.4. Without candles
// the points come back unchanged.
int64_t CandleEp(int64_t points, int candles) { return (points * (10 + candles) + 9) / 10; }

void Gunnery::ServerFireLoop(ShipCombat& ship) {
  Targetable* target = KeepAttackTarget(ship);
  if (!target || server.clock.Time() < ship.nextFireTime || !ship.InRange(*target)) return;
  const int ammo = AmmoFor(ship, *target);
  if (!target->AcceptsAmmo(ammo)) return;

  const int shots = ship.PerShot(ammo);
  if (shots <= 0)
    return ship.WarnOnce(NoCannonsWarning, "Gemide top yok! Gemim > Gemi Özelleştirme'den top tak.");
  // Running dry does not end the attack: the ship fires again once there is stock.
  if (ship.Stock(ammo) <= 0) {
    return ship.WarnOnce(ammo,
                         server.data.AmmoName(ammo) + " bitti! Marketten alabilirsin, saldırı devam edecek.");
  }
  Fire(ship, *target, ammo, std::min(shots, ship.Stock(ammo)));
}

void Gunnery::Fire(ShipCombat& ship, Targetable& target, int ammo, int fired) {
  ship.lastWarning = ShipCombat::NoWarning;
  ship.stock.Increase(ammo, -fired);

  const float reload = IsCannon(ammo) ? ship.CannonReload() : ship.HarpoonReload();
  ship.nextFireTime = server.clock.Time() + reload;
  ship.reloadEnd = ship.NetworkTime() + reload;
  ship.reloadLen = reload;
  ship.reloadCannon = IsCannon(ammo);

  ship.Send(RpcShoot, target.Center(), ammo);
  const float flightTime = IsCannon(ammo) ? VolleyFlightTime : ShipCombat::ProjectileTime;
  HitAfterFlight(ship, target, flightTime, RollShot(ship, target, ammo, fired));
}

Hit Gunnery::RollShot(ShipCombat& ship, const Targetable& target, int ammo, int fired) {
  int damage = IsCannon(ammo) ? RollSalvo(ship, ammo, fired) : server.data.AmmoDamage(ammo);
  if (IsCannon(ammo) && ship.eagleOn) {
    // The salvo that finds none left has had the longer range too.
    damage = Scaled(damage, EagleDamageMul);
    UseUpSwitchedItem(ship, ItemEagle);
  }
  if (ship.damagePercent != 100) damage = RoundToInt(static_cast<float>(damage) * ship.damagePercent / 100);
  damage = Scaled(damage, LootDB::DamageMulFor(server.data, target.eventId, target.DamageKey(), ammo));

  // The target's type is tested first, so that no powder is spent on a monster.
  const bool powder = !target.Is(ObjectType::Monster) && UseUpSwitchedItem(ship, ItemPowder);
  if (powder) damage = Scaled(damage, PowderDamageBonus);
  return {damage, &ship, powder, IsCannon(ammo) ? VolleyTextDelay : 0};
}

// The lower kinds of cannon get their balls first, and each kind hits about as often as it should.
int Gunnery::RollSalvo(ShipCombat& ship, int ammo, int fired) {
  const float luck = server.random.Range(SalvoLuckMin, SalvoLuckMax);
  float damage = 0;
  int64_t points = 0;
  for (int kind = 0; kind < CannonDB::Count && fired > 0; ++kind) {
    const CannonDB::Cannon& cannon = server.data.Cannon(kind);
    // With 30 balls for 20 cannons of kind 0 and 15 of kind 1, the first gets 20 and the second
    // 10.
    const int balls = std::min(ship.ShipCannon(kind), fired);
    const float scatter = server.random.Range(SalvoLuckMin, SalvoLuckMax);
    // Luck is shared by the whole salvo, scatter is rolled for each kind. At luck 1, hit chance
    // 0.6 and scatter 1.1, 20 balls give 13.2, so 13 hits; the clamp keeps a lucky roll from
    // counting more hits than balls.
    const int hits = Clamp(RoundToInt(Clamp01(luck * cannon.hitChance) * balls * scatter), 0, balls);

    fired -= balls;
    // Counts the balls fired, so misses earn points too.
    points += int64_t{balls} * ElitePointsPerBall(ammo, cannon.iceBonus > 0);
    const float bonus = cannon.damageBonus + 1 + server.data.SpecialBonus(kind, ammo);
    damage += bonus * server.data.AmmoDamage(ammo) * hits;
  }
  if (points > 0) AddElitePoints(ship, CandleEp(points, ship.CandleStack(server.ships.AllShips())));
  return std::max(0, RoundToInt(damage));
}

// The shot belongs to the ship, so the attacker is still there whenever it lands.
void Gunnery::HitAfterFlight(ShipCombat& ship, Targetable& target, float flightTime, const Hit& hit) {
  // The target is held by a handle, as it may vanish during the flight; the shot then does
  // nothing.
  server.scheduler.After(ship, flightTime, [this, hit, aim = Handle<Targetable>(target)] {
    if (aim && !aim->IsDead()) aim->TakeDamage(rules, hit);
  });
}

// Leaves a ship under way to its course and, unlike the fire loop, does not end the attack when
// the target is dead or out of range.
void Gunnery::ServerFaceBroadside(ShipCombat& ship) {
  if (!ship.attacking || ship.controller.IsMoving() || ship.IsSunk()) return;
  const Targetable* target = ship.AttackObj();
  if (!target || target->IsDead() || !ship.InRange(*target)) return;
  TurnBroadside(ship.Whole(), target->Position(), ShipController::TurnSpeed * server.clock.DeltaTime());
}

}  // namespace saltmere

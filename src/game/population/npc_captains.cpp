/*
 * Steers each living NPC ship once a tick: it fights the ship in its aggro handle, or wanders if
 * there is none. NpcShip::TakeDamage sets that target and the time of the first volley; Steer
 * drops it once it is no longer worth holding, and ForgetTarget when the player escapes. A
 * volley's damage reaches Hull through the scheduler, after its flight.
 */
#include "game/population/npc_captains.h"

#include "game/data/npc_kinds.h"
#include "game/population/npc_ship.h"
#include "game/population/npc_wander.h"
#include "game/population/protocol.h"
#include "game/ship/hull.h"
#include "game/ship/ship_combat.h"
#include "game/ship/ship_events.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"

namespace saltmere {
namespace {

// Units, and degrees, a second.
constexpr float WanderSpeed = 4;
constexpr float SnowmanSpeedFactor = 0.5f;
constexpr float TurnSpeed = 320;

// How far beyond its own range an NPC holds its target, and how far beyond the target's while it is shot at.
constexpr float HoldMargin = 4;
constexpr float ShootingMargin = 6;
constexpr float AimHeight = 1.5f;

bool StillShooting(const ShipCombat& player, const NpcShip& npc) {
  return player.attacking && player.attackTarget.Is(npc) &&
         player.FlatDist(npc) <= std::max(player.CannonRangeEff(), player.HarpoonRangeEff()) + ShootingMargin;
}

bool WorthHolding(const NpcShip& npc, const ShipCombat* target) {
  if (!target || target->IsSunk()) return false;
  // With a range of 20 the target is held up to 24 away. A player whose longest reach is 30 is
  // held up to 36 while shooting at this ship.
  return target->FlatDist(npc) <= npc.range + HoldMargin || StillShooting(*target, npc);
}

float SpeedOf(const NpcShip& npc) {
  return WanderSpeed * DamageSpeedFactor(npc.hp, npc.maxHp) *
         (npc.kind == KindSnowman ? SnowmanSpeedFactor : 1);
}

}  // namespace

NpcCaptains::NpcCaptains(ServerContext& server, Hull& hull) : server(server), hull(hull) {
  server.events.escaped.Connect([this](ShipCombat& player) { ForgetTarget(player); });
}

void NpcCaptains::Enlist(NpcShip& npc) {
  ships.Add(npc);
  // The random wait spreads out the first moves of ships that spawn together.
  npc.nextWander = server.clock.Time() + server.random.Range(1.0f, 4.0f);
}

void NpcCaptains::ForgetTarget(const ShipCombat& player) {
  for (NpcShip& npc : ships) {
    if (!npc.aggro.Is(player)) continue;
    npc.aggro = nullptr;
    npc.route.Clear();
  }
}

void NpcCaptains::Tick() {
  for (NpcShip& npc : ships) {
    if (!npc.IsDead()) Steer(npc);
  }
}

void NpcCaptains::Steer(NpcShip& npc) {
  // WorthHolding also turns down null, so a handle that is set but yields no ship is dropped as
  // well.
  if (npc.aggro.IsSet() && !WorthHolding(npc, npc.aggro.Get())) {
    npc.aggro = nullptr;
    npc.nextWander = server.clock.Time() + server.random.Range(1.5f, 3.0f);
  }
  if (ShipCombat* target = npc.aggro.Get()) return CombatTick(npc, *target);
  WanderTick(server, npc, SpeedOf(npc) * server.clock.DeltaTime());
}

// An engaged ship never gives chase, so a longer gun outranges it.
void NpcCaptains::CombatTick(NpcShip& npc, ShipCombat& target) {
  npc.route.Clear();
  TurnBroadside(npc, target.Position(), TurnSpeed * server.clock.DeltaTime());
  // The turn comes before this check, so the ship keeps its broadside to the target even while out
  // of range or reloading.
  if (target.FlatDist(npc) > npc.range || server.clock.Time() < npc.nextFire) return;

  npc.nextFire = server.clock.Time() + npc.fireInterval;
  npc.Send(RpcNpcShoot, target.Position() + Up * AimHeight);
  // The upper end is exclusive, hence the 1: damage of 1500 to 2000 is drawn from Range(1500,
  // 2001). Saturating keeps the largest int from overflowing.
  const int damage = server.random.Range(npc.minDamage, SaturatingAdd(npc.maxDamage, 1));
  // The amount is settled at the shot but dealt on arrival. Both ships are checked again then, so
  // a shooter that has died in the meantime deals nothing.
  server.scheduler.After(npc, VolleyFlightTime, [this, &npc, victim = Handle(target), damage] {
    if (victim && !npc.IsDead()) hull.TakeDamage(*victim, damage, npc.ShownName(), false, VolleyTextDelay);
  });
}

}  // namespace saltmere

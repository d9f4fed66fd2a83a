/*
 * Moves a ship's hp between full and sunk. Damage ends a running repair and may sink the ship,
 * which also ends the attacks on it; repair adds hp in timed steps; a respawn, asked for by the
 * player or made by the sink tick, puts the ship back to sea with new hp.
 */
#include "game/ship/hull.h"

#include "game/ship/account_binding.h"
#include "game/ship/items.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ships.h"
#include "game/ship/travel.h"
#include "game/world/map_data.h"

namespace saltmere {

Hull::Hull(ServerContext& server, Travel& travel) : server(server), travel(travel) {
  OnCommand(server, CmdRepair, this, &Hull::Repair);
  OnCommand(server, CmdRespawn, [this](ShipCombat& ship) {
    if (ship.IsSunk()) ServerRespawn(ship);
  });
}

bool Hull::TakeDamage(ShipCombat& ship, int amount, const std::string& by, bool powder, float textDelay) {
  // A wreck takes no hits, so a sinking is handled and reported once.
  if (ship.IsSunk()) return false;
  // Set even if the damage comes to 0, so such a hit holds off a repair for 4 seconds too.
  ship.lastHitTime = server.clock.Time();
  ServerCancelTeleport(ship, "Saldırıya uğradın, ışınlanma iptal edildi!");
  if (ship.repairing) {
    ship.repairing = false;
    ship.TargetToast("Tamir yarıda kesildi!");
  }

  const bool armored = UseUpSwitchedItem(ship, ItemArmor);
  amount = std::max(0, armored ? RoundToInt(static_cast<float>(amount) * ArmorDamageTaken) : amount);
  ship.hp = std::max(0, ship.hp - amount);
  ship.Send(RpcShipHit, amount, powder, armored, textDelay);
  if (ship.IsSunk()) ServerSink(ship, by);
  return ship.IsSunk();
}

Refusal Hull::Repair(ShipCombat& ship, bool start) {
  if (!start) {
    ship.repairing = false;
    return {};
  }
  // Asked again while it runs, it would start the first step's wait afresh, which comes sooner than the next.
  if (ship.IsSunk() || ship.repairing) return Silently;
  if (ship.hp >= ship.maxHp) return "Geminiz zaten sağlam.";
  if (!TryStartRepair(ship)) return "Saldırı altındayken tamir edilemez!";
  if (!ship.IsVip()) ship.controller.ServerStop();
  return {};
}

// Looks only at the time of the last hit. Repair itself refuses sunk, undamaged and already
// repairing ships and stops a ship without VIP; another caller has to see to that.
bool Hull::TryStartRepair(ShipCombat& ship) {
  if (server.clock.Time() - ship.lastHitTime < RepairBlockAfterHit) return false;
  ship.repairing = true;
  ship.nextRepairTick = server.clock.Time() + FirstRepairDelay;
  return true;
}

void Hull::ServerRepairLoop(ShipCombat& ship) {
  if (!ship.repairing || server.clock.Time() < ship.nextRepairTick) return;
  ship.nextRepairTick = server.clock.Time() + RepairInterval;

  // The last step is cut to what is missing: at 7000 of 10000 hp it heals 3000, not 4000.
  const int amount = std::min(RepairPerStep * (ship.IsVip() ? VipRepairMul : 1), ship.maxHp - ship.hp);
  ship.hp += amount;
  if (amount > 0) ship.Send(RpcHealed, amount);
  if (ship.hp < ship.maxHp) return;
  ship.repairing = false;
  ship.TargetToast("Tamir tamamlandı!");
}

void Hull::ServerSink(ShipCombat& ship, const std::string& by) {
  travel.Disengage(ship);
  for (ShipCombat& other : server.ships.AllShips()) {
    if (other.attackTarget.Is(ship.AsTarget())) other.StopAttack();
  }
  ship.sunkBy = by.empty() ? "Bilinmeyen bir düşman" : by;
  ship.sunkTime = server.clock.Time();
  ship.ServerLog(*ship.sunkBy + " tarafından batırıldın");
}

void Hull::ServerSinkTick(ShipCombat& ship) {
  // A ship on autopilot or without a player does not wait for the respawn command; it returns
  // after a delay.
  const bool playerDecides = ship.HasOwner() && !ship.autopilotOn;
  if (ship.IsSunk() && !playerDecides && server.clock.Time() - ship.sunkTime >= AutoRespawnDelay)
    ServerRespawn(ship);
}

void Hull::ServerRespawn(ShipCombat& ship) {
  // A ship that may not enter the map it sank on comes back on map 0.
  const int map = ship.CanEnterMap(ship.Map()) ? ship.Map() : 0;
  travel.PlaceAtRandom(ship, map);
  ship.hp = RespawnHp(ship);
  ship.sunkBy = "";
  ship.Send(TargetRespawnedRpc);
  const int percent = RoundToInt((ship.IsVip() ? RespawnHpVip : RespawnHpNormal) * 100);
  ship.ServerLog(fmt::format("{} haritasında %{} canla yeniden doğdun", MapData::Get(map).name, percent));
}

}  // namespace saltmere

/*
 * Moves a ship to another map by portal or by teleport item, and brings it to a stop before the
 * player quits. BeginTeleport records the destination and the end of the countdown on the ship;
 * ServerTeleportTick, which must be called regularly, waits for that time and lets FinishTeleport
 * spend the item and move the ship. Both ways end alike: Disengage, the move itself, then Arrive.
 */
#include "game/ship/travel.h"

#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/world/map_data.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

constexpr const char* NoTeleport = "Işınlanma yok! Marketten alabilirsin.";

// Maps count from 0, so -1 cannot be taken for a destination.
void ClearTeleport(ShipCombat& ship) {
  ship.teleportEnd = 0;
  ship.teleportMap = -1;
}

// A hit less than QuitCombatBlock ago refuses; one exactly that old no longer does.
Refusal RequestQuit(ShipCombat& ship) {
  if (ship.NetworkTime() - ship.lastHitTime < QuitCombatBlock)
    return "Saldırı altındasın! Çıkmak için saldırının bitmesini bekle.";
  ship.controller.ServerStop();
  ship.Send(TargetBeginQuit);
  return {};
}

}  // namespace

void ServerCancelTeleport(ShipCombat& ship, const char* notice) {
  if (!ship.TeleportPending()) return;
  ClearTeleport(ship);
  ship.TargetToast(notice);
}

Travel::Travel(ServerContext& server) : server(server) {
  OnCommand(server, CmdBeginTeleport, this, &Travel::BeginTeleport);
  OnCommand(server, CmdCancelTeleport, [](ShipCombat& ship) { ServerCancelTeleport(ship); });
  OnCommand(server, CmdChangeMap, this, &Travel::ChangeMap);
  OnCommand(server, CmdRequestQuit, RequestQuit);
}

Refusal Travel::BeginTeleport(ShipCombat& ship, int map) {
  if (map < 0 || map >= MapData::MapCount || ship.IsSunk()) return Silently;
  // The item is looked for but not spent yet, so a cancelled countdown costs nothing.
  if (ship.Stock(StockTeleport) <= 0) return NoTeleport;
  const std::string& name = MapData::Get(map).name;
  if (!ship.CanEnterMap(map))
    return fmt::format("{} haritası için Korsanlık Level {} gerekli", name, MapData::Tier(map));

  ship.controller.ServerStop();
  // A second request during a countdown replaces the destination and starts the time afresh.
  ship.teleportMap = map;
  ship.teleportEnd = ship.NetworkTime() + TeleportDelay;
  ship.TargetToast(name + " haritasına ışınlanılıyor... (gemini hareket ettirirsen iptal olur)");
  return {};
}

void Travel::ServerTeleportTick(ShipCombat& ship) {
  if (ship.IsSunk()) ServerCancelTeleport(ship);
  if (!ship.TeleportPending() || ship.NetworkTime() < ship.teleportEnd) return;

  // The map is copied before ClearTeleport sets it to -1, and the teleport is cleared before the
  // attempt, so that a refusal is not tried again on the next tick.
  const int map = ship.teleportMap;
  ClearTeleport(ship);
  if (auto refusal = FinishTeleport(ship, map)) ship.TargetToast(*refusal);
}

Refusal Travel::FinishTeleport(ShipCombat& ship, int map) {
  // Entry and stock are tested again, since both may have changed during the countdown. Spending
  // comes after the entry test, so a refused ship keeps its item.
  if (!ship.CanEnterMap(map)) return "Bu haritaya ışınlanamazsın.";
  if (!ship.TrySpend(StockTeleport, 1)) return NoTeleport;

  Disengage(ship);
  PlaceAtRandom(ship, map);
  Arrive(ship, map);
  ship.ServerLog(fmt::format("Işınlanma: {} haritasına ışınlandın", MapData::Get(map).name));
  return {};
}

Refusal Travel::ChangeMap(ShipCombat& ship) {
  const auto portal = MapData::PortalAt(ship.Position());
  if (ship.IsSunk() || !portal) return Silently;
  if (!ship.CanEnterMap(portal->toMap)) {
    return fmt::format("{} haritasına geçmek için Korsanlık Level {} gerekli",
                       MapData::Get(portal->toMap).name, MapData::Tier(portal->toMap));
  }

  // Worked out from the position on the old map, so before the ship is moved.
  const Vec3 arrival = server.maps.PortalArrival(server.random, *portal, ship.Position());
  Disengage(ship);
  ship.Whole().Teleport(arrival, MapData::ArrivalYaw(portal->toEdge));
  Arrive(ship, portal->toMap);
  return {};
}

void Travel::Disengage(ShipCombat& ship) {
  ship.StopAttack();
  ship.target = nullptr;
  ship.repairing = false;
  ship.controller.ServerStop();
  server.events.escaped(ship);
}

void Travel::PlaceAtRandom(ShipCombat& ship, int map) {
  const Vec3 point = server.maps.RandomSpawnPoint(server.random, map);
  ship.Whole().Teleport(point, server.random.Range(0.0f, 360.0f));
}

void Travel::Arrive(ShipCombat& ship, int map) {
  ship.Send(TargetMapChangedRpc, MapData::Get(map).name);
  server.events.enteredMap(ship, map);
}

}  // namespace saltmere

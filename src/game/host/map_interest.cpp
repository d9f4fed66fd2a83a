#include "game/host/map_interest.h"

#include "game/ship/ships.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

struct ViewerState {
  int map = -1;
};

// The maps that a ship has left or entered since the last call.
std::array<bool, MapData::MapCount> NoteCrossings(const Roster<ShipCombat>& ships) {
  std::array<bool, MapData::MapCount> crossed{};
  for (ShipCombat& ship : ships) {
    const int map = ship.Map();
    const int before = std::exchange(ship.State<ViewerState>().map, map);
    if (before == map) continue;
    crossed[map] = true;
    if (before >= 0) crossed[before] = true;
  }
  return crossed;
}

const Targetable* AsTarget(const NetObject& object) {
  const bool isTarget = ObjectType{object.Type()} != ObjectType::Treasure;
  return isTarget ? static_cast<const Targetable*>(&object) : nullptr;
}

float Reach(const ShipCombat& viewer) { return viewer.SightRange() + MapInterestManagement::SightMargin; }

bool IsHidden(const NetObject& object, const ShipCombat& viewer) {
  const Targetable* target = AsTarget(object);
  return target && IsHiddenTarget(*target, viewer);
}

bool SeenFromAfar(const Targetable& target, const ShipCombat& viewer) {
  return target.IsEventTarget() || viewer.target.Is(target) || viewer.attackTarget.Is(target) ||
         target.IsAttacking(viewer);
}

bool MayBeSeenFromAfar(const NetObject& object) {
  const Targetable* target = AsTarget(object);
  if (const ShipCombat* ship = target ? target->AsShip() : nullptr) return ship->attackTarget.IsSet();
  return target && (target->IsEventTarget() || target->Is(ObjectType::NpcShip));
}

bool Visible(const NetObject& object, const ShipCombat& viewer) {
  if (MapData::MapIndexAt(object.Position()) != viewer.Map() || IsHidden(object, viewer)) return false;
  const Targetable* target = AsTarget(object);
  return viewer.FlatDist(object) <= Reach(viewer) || (target && SeenFromAfar(*target, viewer));
}

}  // namespace

MapInterestManagement::MapInterestManagement(ServerContext& server) : server(server), byPlace(BaseSight) {
  server.net.shouldObserve = [](const NetObject& object, const Connection& connection) {
    return Visible(object, *Ships::Of(connection));
  };
}

void MapInterestManagement::Tick() {
  const bool everyone = rebuilds.Due(server.clock.Time());
  if (!mapChecks.Due(server.clock.Time()) && !everyone) return;

  const auto crossed = NoteCrossings(server.ships.AllShips());
  bool surveyed = false;
  for (ShipCombat& viewer : server.ships.AllShips()) {
    if (!viewer.HasOwner() || !(everyone || crossed[viewer.Map()])) continue;
    if (!std::exchange(surveyed, true)) Survey();
    Rebuild(viewer);
  }
}

void MapInterestManagement::Survey() {
  byPlace.Clear();
  for (auto& objects : farSeen) objects.clear();
  for (NetObject& object : server.net.Objects()) {
    byPlace.Insert(&object, object.Position());
    if (MayBeSeenFromAfar(object)) farSeen[MapData::MapIndexAt(object.Position())].push_back(&object);
  }
}

void MapInterestManagement::Rebuild(ShipCombat& viewer) {
  wanted.clear();
  byPlace.ForEachWithin(viewer.Position(), Reach(viewer), [&](NetObject* object) {
    if (!IsHidden(*object, viewer)) wanted.push_back(object);
  });
  for (NetObject* object : farSeen[viewer.Map()]) {
    if (SeenFromAfar(*AsTarget(*object), viewer) && !IsHidden(*object, viewer)) wanted.push_back(object);
  }
  for (Targetable* chosen : {viewer.TargetObj(), viewer.AttackObj()}) {
    if (chosen && Visible(*chosen, viewer)) wanted.push_back(chosen);
  }
  server.net.SetObserved(*viewer.Owner(), wanted);
}

}  // namespace saltmere

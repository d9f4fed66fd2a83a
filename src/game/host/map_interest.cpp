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

// Each object is asked once whom it attacks, rather than once for each viewer.
void MapInterestManagement::Survey() {
  byPlace.Clear();
  for (auto& objects : eventTargets) objects.clear();
  attackers.clear();
  for (NetObject& object : server.net.Objects()) {
    byPlace.Insert(&object, object.Position());
    const Targetable* target = AsTarget(object);
    if (!target) continue;
    if (target->IsEventTarget()) eventTargets[MapData::MapIndexAt(object.Position())].push_back(&object);
    if (const NetId victim = target->Victim(); victim != NetId::None) attackers.emplace(victim, &object);
  }
}

// Beyond its sight a viewer is sent the event targets of its map, whoever attacks it, and what it has chosen.
void MapInterestManagement::Rebuild(ShipCombat& viewer) {
  wanted.clear();
  const auto want = [&](NetObject* object) {
    if (!IsHidden(*object, viewer)) wanted.push_back(object);
  };
  byPlace.ForEachWithin(viewer.Position(), Reach(viewer), want);
  for (NetObject* object : eventTargets[viewer.Map()]) want(object);
  for (auto [attacker, end] = attackers.equal_range(viewer.Id()); attacker != end; ++attacker) {
    if (MapData::MapIndexAt(attacker->second->Position()) == viewer.Map()) want(attacker->second);
  }
  for (Targetable* chosen : {viewer.TargetObj(), viewer.AttackObj()}) {
    if (chosen && Visible(*chosen, viewer)) wanted.push_back(chosen);
  }
  server.net.SetObserved(*viewer.Owner(), wanted);
}

}  // namespace saltmere

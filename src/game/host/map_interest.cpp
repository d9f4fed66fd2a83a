#include "game/host/map_interest.h"

#include <algorithm>

#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

struct ViewerState {
  int map = -1;
  bool hasTurn = false;
};

// One for each frame of an interval.
constexpr int Turns = ToInt(MapInterestManagement::RebuildInterval * NetPeer::SendRate);
constexpr double TurnLength = MapInterestManagement::RebuildInterval / Turns;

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

MapInterestManagement::MapInterestManagement(ServerContext& server)
    : server(server), turns(Turns), byPlace(BaseSight) {
  server.net.shouldObserve = [](const NetObject& object, const Connection& connection) {
    return Visible(object, *Ships::Of(connection));
  };
  server.events.joined.Connect([this](ShipCombat& viewer) { Enlist(viewer); });
}

void MapInterestManagement::Tick() {
  const double now = server.clock.Time();
  surveyed = false;
  if (mapChecks.Due(now)) NoticeCrossings();
  // The turns that a long frame left behind are taken late, but each keeps its place.
  for (int taken = 0; now >= dueTime && taken < Turns; ++taken) {
    TakeTurn(turns[dueTurn]);
    dueTurn = (dueTurn + 1) % turns.size();
    dueTime += TurnLength;
  }
  if (now >= dueTime) dueTime = now + TurnLength;
}

// A ship that has left its map or entered another sees its new map at once, and those on either map see it
// come or go; nothing else of what they see changes before their turns.
void MapInterestManagement::NoticeCrossings() {
  crossings.clear();
  for (ShipCombat& ship : server.ships.AllShips()) {
    const int map = ship.Map();
    if (const int before = std::exchange(ship.State<ViewerState>().map, map); before != map)
      crossings.push_back({ship, before});
  }
  if (crossings.empty()) return;
  for (ShipCombat& viewer : server.ships.AllShips()) {
    if (!viewer.HasOwner()) continue;
    const int map = viewer.Map();
    for (const auto& [ship, left] : crossings) {
      if (ship.Is(viewer)) {
        Rebuild(viewer);
      } else if (ship && (ship->Map() == map || left == map)) {
        server.net.SetObserving(*viewer.Owner(), ship->Whole(), Visible(ship->Whole(), viewer));
      }
    }
  }
}

// A newcomer joins the turn with the fewest, and is rebuilt within an interval; one who returns to a ship
// left at sea keeps its turn.
void MapInterestManagement::Enlist(ShipCombat& viewer) {
  if (std::exchange(viewer.State<ViewerState>().hasTurn, true)) return;
  std::ranges::min_element(turns, {}, &std::vector<Handle<ShipCombat>>::size)->emplace_back(viewer);
}

void MapInterestManagement::TakeTurn(std::vector<Handle<ShipCombat>>& viewers) {
  std::erase_if(viewers, [](const Handle<ShipCombat>& viewer) { return !viewer; });
  for (const Handle<ShipCombat>& viewer : viewers) {
    if (viewer->HasOwner()) Rebuild(*viewer);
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
    if (const NetId victim = target->Victim(); victim != NetId::None) attackers.emplace_back(victim, &object);
  }
  std::ranges::sort(attackers, {}, &std::pair<NetId, NetObject*>::first);
}

// Beyond its sight a viewer is sent the event targets of its map, whoever attacks it, and what it has chosen.
void MapInterestManagement::Rebuild(ShipCombat& viewer) {
  if (!std::exchange(surveyed, true)) Survey();
  wanted.clear();
  const auto want = [&](NetObject* object) {
    if (!IsHidden(*object, viewer)) wanted.push_back(object);
  };
  byPlace.ForEachWithin(viewer.Position(), Reach(viewer), want);
  for (NetObject* object : eventTargets[viewer.Map()]) want(object);
  for (const auto& [victim, attacker] :
       std::ranges::equal_range(attackers, viewer.Id(), {}, &std::pair<NetId, NetObject*>::first)) {
    if (MapData::MapIndexAt(attacker->Position()) == viewer.Map()) want(attacker);
  }
  for (Targetable* chosen : {viewer.TargetObj(), viewer.AttackObj()}) {
    if (chosen && Visible(*chosen, viewer)) wanted.push_back(chosen);
  }
  server.net.SetObserved(*viewer.Owner(), wanted);
}

}  // namespace saltmere

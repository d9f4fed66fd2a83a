/*
 * Moves a wandering NPC ship across the map one lattice step at a time. WanderTick plans a step
 * when the ship has no route and its rest is over, then sails whatever route there is. The
 * Wanderer aims at a distant wanderTarget and puts just the next step into the route; a refused
 * step changes the direction for the next attempt. Direction and target live in the NpcShip, so a
 * course carries on from tick to tick.
 */
#include "game/population/npc_wander.h"

#include <algorithm>

#include "game/population/npc_ship.h"
#include "game/world/map_data.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

// The longer a ship finds no step, the less choosy it gets.
constexpr int Attempts = 10;
constexpr int FirstAttemptToLeaveEdge = 3;
// Attempts count from 0, so this is the sixth.
constexpr int FirstAttemptAtRandom = 5;
constexpr int FirstAttemptNearCoast = 7;
constexpr double RestWhenStuck = 1;

constexpr float EdgeGap = 8;
constexpr float ArrivalDistance = 2 * MapData::LatticeH;
constexpr float NoStepSqrDistance = 0.01f;

float EdgeDistance(const MapInfo& map, Vec3 point) {
  return std::min({point.x - map.MinX(), map.MaxX() - point.x, point.z - map.MinZ(), map.MaxZ() - point.z});
}

// A ship near the edge may only move away from it.
bool InsideMap(const MapInfo& map, Vec3 from, Vec3 to) {
  const float distance = EdgeDistance(map, to);
  // With a gap of 8, a ship 5 from the edge may step to 6 but not to 4. The 0.01 also rules out
  // sliding along the edge at an equal distance.
  return distance > EdgeGap || distance > EdgeDistance(map, from) + 0.01f;
}

class Wanderer {
 public:
  Wanderer(ServerContext& server, NpcShip& npc) : maps(server.maps), random(server.random), npc(npc) {}

  bool PlanStep() {
    if (npc.wanderDir == Vec3()) PickWanderDir(RandomDirection());
    for (int attempt = 0; attempt < Attempts; ++attempt) {
      if (TryStep(attempt)) return true;
    }
    return false;
  }

  void PickWanderDir(Vec3 direction) {
    // A direction of almost no length cannot be normalized, so the ship heads along x instead.
    npc.wanderDir = SqrDistanceXZ(direction, {}) < 0.0001f ? Vec3(1, 0, 0) : Normalized(direction);
    npc.wanderTarget = npc.Position() + npc.wanderDir * random.Range(60.0f, 110.0f);
  }

 private:
  // Without a step it picks the direction for the next attempt.
  bool TryStep(int attempt) {
    const Vec3 from = npc.Position();
    const Vec3 to = MapData::NextLatticeStep(from, npc.wanderTarget);
    // Close to the target, or with no step left towards it, the course is extended in the same
    // direction. This uses up an attempt.
    if (DistanceXZ(from, npc.wanderTarget) < ArrivalDistance || SqrDistanceXZ(from, to) < NoStepSqrDistance) {
      PickWanderDir(npc.wanderDir);
      return false;
    }

    const MapInfo& map = MapData::Get(MapData::MapIndexAt(from));
    // The first seven attempts ask NpcStepOpen; the last three settle for StepOpen.
    const bool open = attempt < FirstAttemptNearCoast ? maps.NpcStepOpen(from, to) : maps.StepOpen(from, to);
    if (!open || !InsideMap(map, from, to)) {
      PickWanderDir(WayOut(map, attempt));
      return false;
    }
    npc.route.Clear();
    npc.route.path.push_back(to);
    return true;
  }

  Vec3 WayOut(const MapInfo& map, int attempt) {
    const Vec3 here = npc.Position();
    // With the same point twice, InsideMap can only pass by the gap itself, so this asks whether
    // the ship is within 8 of the edge.
    if (attempt >= FirstAttemptToLeaveEdge && !InsideMap(map, here, here))
      return Veered(map.center - here, 40);
    // Turning back within 80 degrees starts from the direction that has just failed, so repeated
    // failures swing the ship to and fro until attempt 5 picks at random.
    return attempt < FirstAttemptAtRandom ? Veered(-npc.wanderDir, 80) : RandomDirection();
  }

  Vec3 Veered(Vec3 direction, float maxDegrees) {
    return DirectionOf(HeadingOf(direction) + random.Range(-maxDegrees, maxDegrees));
  }
  Vec3 RandomDirection() { return DirectionOf(random.Range(0.0f, 360.0f)); }

  const MapData& maps;
  Random& random;
  NpcShip& npc;
};

}  // namespace

void WanderTick(ServerContext& server, NpcShip& npc, float distance) {
  Wanderer wanderer(server, npc);
  const double now = server.clock.Time();
  // PlanStep runs only when the first two conditions hold, so the rest of one second follows a
  // failed search and not a step under way.
  if (!npc.route.IsMoving() && now >= npc.nextWander && !wanderer.PlanStep()) {
    npc.nextWander = now + RestWhenStuck;
  }
  // A step that was open when planned can still be blocked while sailing; the ship then drops it
  // and turns right round.
  if (npc.route.Sail(npc, server.maps, distance).blockedStep > 0) {
    npc.route.Clear();
    wanderer.PickWanderDir(-npc.wanderDir);
  }
}

}  // namespace saltmere

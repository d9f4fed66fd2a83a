/*
 * Moves a ship along its waypoints by a given distance, turns it on the spot, and gives the factor
 * by which damage slows it. The route keeps only its path and index between calls; position and
 * heading live in the ship.
 */
#include "game/ship/route.h"

#include "game/world/map_data.h"
#include "platform/net/net_object.h"

namespace saltmere {
namespace {

constexpr int MaxWaypointsPerFrame = 16;
constexpr float LeastDistance = 0.00001f;
constexpr float ArrivalDistance = 0.0001f;

}  // namespace

Route::Progress Route::Sail(NetObject& ship, const MapData& maps, float distance) {
  Progress progress;
  for (int i = 0; i < MaxWaypointsPerFrame && IsMoving() && distance > LeastDistance; ++i) {
    const Vec3 from = ship.Position();
    const Vec3 waypoint{NextWaypoint().x, from.y, NextWaypoint().z};
    const float leg = DistanceXZ(from, waypoint);
    // Skipping a waypoint already reached also avoids a division by almost zero below.
    if (leg < ArrivalDistance) {
      ++pathIndex;
      continue;
    }

    // On a leg that it has begun, its own rounded position would only make the heading tremble.
    constexpr float LeastCourseChange = 0.25f;
    const float course = HeadingOf(waypoint - from);
    if (std::abs(DeltaAngle(ship.Heading(), course)) > LeastCourseChange) ship.SetHeading(course);
    // With 5 to sail and legs of 3 and 4, the ship reaches the first waypoint and goes 2 along the
    // second leg.
    const Vec3 to = distance >= leg ? waypoint : from + (waypoint - from) / leg * distance;
    // Stops with the index unchanged, so the same waypoint stays next; moved may already be true
    // from an earlier leg.
    if (!maps.IsWater(to) && maps.IsWater(from)) {
      progress.blockedStep = std::min(distance, leg);
      break;
    }
    ship.SetPosition(to);
    progress.moved = true;
    if (distance >= leg) ++pathIndex;
    distance -= leg;
  }
  return progress;
}

void TurnBroadside(NetObject& ship, Vec3 point, float maxDegrees) {
  constexpr float NearestSqrDistance = 0.01f;
  if (SqrDistanceXZ(ship.Position(), point) < NearestSqrDistance) return;

  const float bearing = HeadingOf(point - ship.Position());
  // At heading 0 and bearing 60 the choices are -30 and 150, so the ship turns by -30, or less if
  // the limit is smaller.
  const float toStarboard = DeltaAngle(ship.Heading(), bearing - 90);
  const float toPort = DeltaAngle(ship.Heading(), bearing + 90);
  const float turn = std::abs(toStarboard) <= std::abs(toPort) ? toStarboard : toPort;
  ship.SetHeading(ship.Heading() + Clamp(turn, -maxDegrees, maxDegrees));
}

float DamageSpeedFactor(int hp, int maxHp) {
  if (hp <= 0 || maxHp <= 0) return 1;
  const float ratio = static_cast<float>(hp) / static_cast<float>(maxHp);
  // Both limits are inclusive: 300 of 1,000 hit points give 0.5, and 100 give 0.3.
  return ratio <= 0.1f ? 0.3f : ratio <= 0.3f ? 0.5f : 1;
}

}  // namespace saltmere

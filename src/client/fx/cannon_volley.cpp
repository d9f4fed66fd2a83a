/*
 * Turns a cannon shot into the balls that a player sees and the bang they hear. Fire draws a
 * random number of balls, gives each a gun port, a landing point and a delay, and hands them to
 * Cannonball::Launch; FireSingle does the same for one ball from a given start. The other public
 * functions find what goes into a Shot: the node to follow and the kind of ball.
 */
#include "client/fx/cannon_volley.h"

#include <algorithm>

#include "client/fx/cannonball.h"
#include "client/fx/sound_fx.h"
#include "game/data/stock.h"
#include "platform/scene/scene.h"

namespace saltmere::CannonVolley {
namespace {

// The bang swells for this long before the first ball shows.
constexpr float FireSoundLead = 0.09f;
constexpr float SilentSingleDelay = 0.01f;
constexpr float MaxStagger = 0.5f;
constexpr float FollowRange = 7;
// From the keel to the gun ports, and how much of the ship's length they take up.
constexpr float PortOffset = 1.1f;
constexpr float BatteryLength = 0.64f;

// `place` runs from 0 for the aftmost gun to 1 for the foremost.
Vec3 GunPort(Random& random, const Broadside& ship, Vec3 target, float place) {
  // The ship's pitch is dropped, so that the battery stays level. A bow that points almost
  // straight up leaves too short a vector to normalise, and North takes its place.
  const Vec3 flat = Flat(ship.shipForward);
  const Vec3 forward = glm::length(flat) >= 0.1f ? Normalized(flat) : North;
  const Vec3 right = glm::cross(Up, forward);
  const float side = glm::dot(target - ship.shipPos, right) < 0 ? -1 : 1;
  // With a length of 10 the aftmost gun sits at (0 - 0.5) * 0.64 * 10 = -3.2, give or take 0.3.
  const float along = random.Range(-0.3f, 0.3f) + (place - 0.5f) * BatteryLength * ship.shipLength;
  return ship.shipPos + forward * along + right * (side * PortOffset) + Up * random.Range(1.2f, 1.8f);
}

Vec3 Scattered(Random& random, Vec3 target, float spread) {
  const Vec2 offset = random.InsideUnitCircle() * spread;
  return target + Vec3(offset.x, random.Range(-0.6f, 0.4f), offset.y);
}

}  // namespace

void Fire(Scene& scene, const Shot& shot, const Broadside& ship) {
  Random& random = scene.GetRandom();
  const bool heard = shot.fireVolume > 0;
  const int count = ship.npc ? random.Range(NpcMinBalls, NpcMaxBalls + 1)
                             : random.Range(PlayerMinBalls, PlayerMaxBalls + 1);
  std::vector<Flight> flights;
  for (int i = 0; i < count; ++i) {
    // Needs at least two balls, or it divides by zero; both minimums are above that. Six balls get
    // 0, 0.2, 0.4 and so on up to 1.
    const float place = static_cast<float>(i) / static_cast<float>(count - 1);
    flights.push_back({.from = GunPort(random, ship, shot.target, place),
                       .to = Scattered(random, shot.target, ship.targetSpread),
                       .delay = (heard ? FireSoundLead : 0) + random.Range(0.0f, MaxStagger),
                       .duration = FlightTime + random.Range(-0.08f, 0.08f)});
  }
  Flight& earliest = *std::min_element(flights.begin(), flights.end(),
                                       [](const Flight& a, const Flight& b) { return a.delay < b.delay; });
  earliest.hitVol = shot.hitVolume;
  // Each heard delay is at least FireSoundLead, so this ball stays the earliest and shows just as
  // the bang has swelled.
  if (heard) earliest.delay = FireSoundLead;
  for (const Flight& flight : flights) Cannonball::Launch(scene, shot, flight);
  SoundFx::CannonFire(shot.fireVolume);
}

void FireSingle(Scene& scene, const Shot& shot, Vec3 start) {
  const float delay = shot.fireVolume > 0 ? FireSoundLead : SilentSingleDelay;
  Cannonball::Launch(scene, shot,
                     {.from = start, .to = shot.target, .delay = delay, .hitVol = shot.hitVolume});
  SoundFx::CannonFire(shot.fireVolume);
}

Node* NearestTargetTransform(std::span<Node* const> targets, Vec3 point) {
  Node* nearest = nullptr;
  float best = FollowRange * FollowRange;
  for (Node* target : targets) {
    // A null target gets the distance to beat, which the check below turns away. A target exactly
    // 7 off is turned away too.
    const float distance = target ? SqrDistanceXZ(target->Position(), point) : best;
    if (distance >= best) continue;
    best = distance;
    nearest = target;
  }
  return nearest;
}

Kind KindOfAmmo(int ammo) {
  switch (ammo) {
    case EliteCannon: return Kind::Elite;
    case XmasCannon: return Kind::Xmas;
    case SnowCannon: return Kind::Snow;
    case IceCannon: return Kind::Ice;
    default: return Kind::Hollow;
  }
}

Kind KindOfNpcShot(int shotKind) {
  // The clamp keeps the cast on a declared kind, which needs Ice to stay last in the enum.
  return static_cast<Kind>(Clamp(shotKind, 0, static_cast<int>(Kind::Ice)));
}

}  // namespace saltmere::CannonVolley

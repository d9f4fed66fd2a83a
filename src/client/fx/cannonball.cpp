/*
 * Moves one ball from its gun port to its landing point and ends it there. Launch puts the
 * component on a new scene node; Update first runs down the delay, then each frame turns the age
 * into a share of the path through FlightCurve and sets the position, until Land is called once.
 * The body's active flag is the state that tells waiting from flying.
 */
#include "client/fx/cannonball.h"

#include <algorithm>

#include "client/fx/above_sprites.h"
#include "client/fx/ball_looks.h"
#include "client/fx/sound_fx.h"
#include "client/ui/game_settings.h"
#include "platform/scene/scene.h"

namespace saltmere::CannonVolley {
namespace {

constexpr FloatRange ArcHeight{8, 10.5f};
constexpr float SpinSpeed = 520;
// The share of the target's movement by which the landing point moves.
constexpr float FollowAmount = 0.8f;
constexpr double TrailFadeTime = 5.2;

// Over this stretch of its path a ball has slowed to this share of its speed.
constexpr float TopStart = 7.0f / 15;
constexpr float TopEnd = 8.0f / 15;
constexpr float TopSpeed = 0.5f;
constexpr int TableSteps = 512;

float PathSpeed(float s) {
  return s < TopStart ? Lerp(1, TopSpeed, s / TopStart) : SmoothStep(TopSpeed, 1, InverseLerp(TopEnd, 1, s));
}

// Adds up the time that each short piece of the path takes, and reads that backwards at even times.
std::array<float, TableSteps + 1> MakeFlightTable() {
  constexpr int Pieces = 2048;
  std::array<float, Pieces + 1> timeAt{};
  for (int j = 0; j < Pieces; ++j) {
    // Time is distance over speed, with the speed taken at the middle of the piece.
    timeAt[j + 1] = timeAt[j] + 1.0f / Pieces / PathSpeed((static_cast<float>(j) + 0.5f) / Pieces);
  }
  std::array<float, TableSteps + 1> table{};
  for (int i = 0, j = 0; i <= TableSteps; ++i) {
    const float time = timeAt.back() * static_cast<float>(i) / TableSteps;
    while (j < Pieces - 1 && timeAt[j + 1] < time) ++j;
    table[i] = (static_cast<float>(j) + InverseLerp(timeAt[j], timeAt[j + 1], time)) / Pieces;
  }
  return table;
}

}  // namespace

float FlightCurve(float t) {
  static const auto flightTable = MakeFlightTable();
  const float x = TableSteps * Clamp01(t);
  // Held at 511, so that t = 1 reads between the last two entries with a fraction of 1 and not
  // past the end.
  const int i = std::min(ToInt(x), TableSteps - 1);
  return Lerp(flightTable[i], flightTable[i + 1], x - static_cast<float>(i));
}

void Cannonball::Launch(Scene& scene, const Shot& shot, const Flight& flight) {
  scene.Create(GetTemplate(shot.kind).name, flight.from).Add<Cannonball>(shot, flight);
}

Cannonball::Cannonball(Node& node, const Shot& shot, const Flight& flight)
    : Component(node),
      look(GetTemplate(shot.kind)),
      flight(flight),
      arc(ArcHeight.Draw(GetScene().GetRandom())),
      spinAxis(GetScene().GetRandom().OnUnitSphere()),
      follow(shot.follow),
      body(BuildBody(node, shot.kind)) {
  // Taken at launch, so what the target moves during the delay counts as well.
  if (follow) followStart = follow->Position();
  if (look.tumbles) spin = body->Find("Ball");
  for (const Trail& trail : look.trails) {
    trails.emplace_back(AddParticles(node, trail.name, trail.settings, trail.look));
  }
  DrawAboveSprites(node);
}

void Cannonball::Update() {
  // Landing switches the body off, so without this check a landed ball would fall into the waiting
  // branch below and fly again.
  if (age >= flight.duration) return;
  if (!body->ActiveSelf()) {
    flight.delay -= DeltaTime();
    if (flight.delay <= 0) SetFlying(true);
    return;
  }
  age += DeltaTime();
  if (spin) spin->Rotate(spinAxis, SpinSpeed * DeltaTime());
  const float t = Clamp01(age / flight.duration);
  FadeTrails(t);
  FollowTarget(t);
  const float s = FlightCurve(t);
  const Vec3 to = flight.to + smoothFollow * FollowAmount;
  GetNode().SetLocalPosition(Lerp(flight.from, to, s) + Up * (std::sin(Pi * s) * arc));
  if (age >= flight.duration) Land();
}

void Cannonball::SetFlying(bool on) {
  body->SetActive(on);
  const bool trailing = on && GameSettings::CannonTrails();
  for (const auto& trail : trails) trailing ? trail->Play() : trail->Stop();
}

void Cannonball::FadeTrails(float t) {
  const float strength = std::pow(1 - t, 1.4f);
  for (int i = 0; i < Count(trails); ++i) {
    // The rates are scaled from the built ones; scaling the current ones would compound from frame
    // to frame. Halfway, strength is 0.5 ^ 1.4, about 0.38.
    const ParticleSettings& built = look.trails[i].settings;
    trails[i]->settings.rateOverDistance = built.rateOverDistance * strength;
    trails[i]->settings.rateOverTime = built.rateOverTime * strength;
  }
}

// The pull grows sharply towards the end of the flight.
void Cannonball::FollowTarget(float t) {
  if (!follow) return;
  // DeltaTime in the exponent keeps the smoothing alike at different frame rates. The rate grows
  // from 2.5 at t = 0 to 12.5 at t = 1: with frames of 1/60 s, from about 4% to 19% of the
  // remaining gap per frame.
  const float pull = 1 - std::exp(-(10 * t * t * t * t + 2.5f) * DeltaTime());
  smoothFollow = Lerp(smoothFollow, follow->Position() - followStart, pull);
}

void Cannonball::Land() {
  SoundFx::CannonHit(flight.hitVol);
  SetFlying(false);
  if (look.firework != BallLook::Firework::None) {
    SpawnFirework(GetScene(), GetNode().Position(), look.firework == BallLook::Firework::Gold);
  }
  GetNode().DestroyAfter(TrailFadeTime);
}

}  // namespace saltmere::CannonVolley

/*
 * Lays a ship's foam with four particle emitters, specks and puffs on either side, under a node
 * that trails the ship. Each LateUpdate first decides whether to emit, then looks for a jump, then
 * has Follow move the node to a time-averaged position and a smoothed heading. Emission goes by
 * distance, so the movement of that node is what lays the foam. The history of positions, the last
 * average and the last ship position must change together, which ResetHistory sees to after a
 * jump.
 */
#include "client/fx/ship_wake.h"

#include <algorithm>

#include "client/fx/fx_materials.h"
#include "client/ui/game_settings.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

// The half-angle of the wake, whatever the speed.
constexpr float SpreadDeg = 10;
// In seconds. At a steady speed the average lies about half the window behind: at 4 units a
// second, 4 * 0.25 = 1 unit.
constexpr double AvgWindow = 0.5;
// From the middle to each side's foam, as a share of the ship's length.
constexpr float GapFactor = 0.18f;
// Per second: after a quarter of a second the heading has made 1 - exp(-1), about 63 %, of a
// sudden turn.
constexpr float DirSmoothRate = 4;
// In world units a second. Below it the step between two averages is too short to give a steady
// heading, so the old one stays.
constexpr float LeastTurningSpeed = 0.3f;
// A longer move between two frames counts as a jump, and no foam may be left across the gap.
constexpr float JumpDistance = 12;
constexpr float FoamHeight = 0.04f;
constexpr float PuffDrop = 0.01f;
constexpr double RendererScanInterval = 1;
// The length of a ship whose wake has the sizes below as they stand.
constexpr float BaseLength = 9;

// The foam of a small ship is finer and denser.
float PerUnit(float count, float scale) { return count / std::max(scale, 0.2f); }

// At s = 0.5 the specks are half as large and PerUnit gives 7 / 0.5 = 14 per unit of distance.
// Below s = 0.2 the rate stays at 35.
ParticleSettings Specks(float s, float lifeMul) {
  return {.playOnActivation = true,
          .scaling = ParticleScaling::ShapeOnly,
          .lifetime = FloatRange(0.8f, 1.1f) * lifeMul,
          .size = {0.95f * s, 1.65f * s},
          .rotation = AnyAngle,
          .color = Color{0.85f, 0.94f, 1, 0.7f},
          .maxParticles = 400,
          .rateOverDistance = PerUnit(7, s),
          .shape = ConeForward(0, 0.3f * s),
          .colorOverLife = {.alphas = {{0, 0}, {0.08f, 1}, {0.5f, 0.6f}, {1, 0}}},
          .sizeOverLife = EasedCurve({{0, 0.8f}, {1, 1.2f}}),
          .facing = ParticleFacing::Horizontal};
}

// Larger and fainter than the specks, and swelling from 0.6 to 1.6 times their size, so that they
// join into a haze.
ParticleSettings Puffs(float s, float lifeMul) {
  return {.playOnActivation = true,
          .scaling = ParticleScaling::ShapeOnly,
          .lifetime = FloatRange(0.8f, 1.2f) * lifeMul,
          .size = {1.3f * s, 2.1f * s},
          .rotation = AnyAngle,
          .color = Color{0.9f, 0.96f, 1, 0.3f},
          .maxParticles = 300,
          .rateOverDistance = PerUnit(4, s),
          .shape = ConeForward(0, 0.25f * s),
          .colorOverLife = {.colors = {{0, White}, {1, {0.85f, 0.93f, 1}}},
                            .alphas = {{0, 0}, {0.1f, 1}, {0.55f, 0.55f}, {1, 0}}},
          .sizeOverLife = EasedCurve({{0, 0.6f}, {0.35f, 1.1f}, {1, 1.6f}}),
          .facing = ParticleFacing::Horizontal};
}

// Nine small stretched blobs of white.
Image PaintSpecks() {
  constexpr int Side = 64;
  struct Blob {
    Vec2 center;
    float radius;
    float stretch;
  };
  // The fixed seed paints the same picture in each run.
  Random random(7341);
  std::array<Blob, 9> blobs;
  for (Blob& blob : blobs) {
    const float angle = AnyAngle.Draw(random);
    blob = {0.5f + Vec2(std::cos(angle), std::sin(angle)) * random.Range(0.0f, 0.36f),
            random.Range(0.03f, 0.09f), random.Range(0.5f, 1.7f)};
  }
  return Image::Paint(Side, Side, [&](int x, int y) {
    const Vec2 at = (Vec2(x, y) + 0.5f) / float{Side};
    float cover = 0;
    for (const Blob& blob : blobs) {
      // A stretch of 0.5 doubles the blob's reach along x and halves it along y. Cover is full up
      // to 0.4 / 1.4 = 0.29 of the radius and falls to nothing at the radius.
      const float distance = glm::length((at - blob.center) * Vec2(blob.stretch, 1 / blob.stretch));
      cover = std::max(cover, Clamp01(1.4f - 1.4f * distance / blob.radius));
    }
    // A blob centred 0.36 out that reaches 0.09 / 0.5 = 0.18 would pass the border at 0.5. Fading
    // the outer tenth keeps it from ending in a hard line.
    const float toEdge = 0.5f - std::max(std::abs(at.x - 0.5f), std::abs(at.y - 0.5f));
    return White.WithAlpha(cover * Clamp01(toEdge * 10));
  });
}

struct WakeFoam {
  MaterialPtr speckMat = MakeMaterial({.name = "WakeSpecks", .texture = MakeTexture(PaintSpecks())});
};

}  // namespace

ShipWake& ShipWake::Create(Node& ship, float length, float lifeMul, bool atShip) {
  auto& wake = ship.State<Handle<ShipWake>>();
  if (wake) wake->GetNode().Destroy();
  // A node of the scene and not a child of the ship, since a child would take on each of the
  // ship's movements directly. The floor of 0.1 keeps a zero or negative lifeMul from leaving
  // particles without a life.
  wake = ship.GetScene().Create("ShipWake").Add<ShipWake>(ship, length, std::max(lifeMul, 0.1f), atShip);
  return *wake;
}

ShipWake::ShipWake(Node& node, Node& ship, float length, float lifeMul, bool atShip)
    : Component(node),
      ship(ship),
      atShip(atShip),
      smoothHeading(HeadingOf(Normalized(Flat(ship.Forward())))) {
  // Sets lastAvg, so it must come before the node is placed. The emitters are added after that,
  // and so do not start elsewhere and lay foam on the way.
  ResetHistory();
  node.SetLocalPosition(lastAvg);
  node.SetLocalRotation(AngleAxis(smoothHeading, Up));

  // A ship of length 6 at scale 1.5 gives 9, which is BaseLength, and so s = 1. The floor keeps a
  // ship scaled to nothing from giving sizes of zero.
  const float worldLen = std::max(ship.WorldScale().x, 0.05f) * length;
  // The side is -1 for left and 1 for right. The emitter sits that way off the middle, 0.18 * 9 =
  // 1.62 for a world length of 9, and is turned to face outwards, so that the speed set in Follow
  // spreads the foam.
  const auto addEmitter = [&](const char* name, float side, float height, const ParticleSettings& settings,
                              const ParticleLook& look) {
    Node& emitter = node.AddChild(name, {side * GapFactor * worldLen, height, 0});
    emitter.SetLocalRotation(AngleAxis(side * 90, Up));
    systems.emplace_back(emitter.Add<ParticleSystem>(settings, look));
  };
  const ParticleSettings specks = Specks(worldLen / BaseLength, lifeMul);
  const ParticleSettings puffs = Puffs(worldLen / BaseLength, lifeMul);
  const ParticleLook speckLook{.material = Gui::GetResources().Shared<WakeFoam>().speckMat,
                               .sortingOrder = 2};
  const ParticleLook puffLook{.material = SoftDotAlpha(), .sortingOrder = 1};
  addEmitter("WakeL", -1, 0, specks, speckLook);
  addEmitter("WakeR", 1, 0, specks, speckLook);
  // The puffs lie a little lower and have the lower sorting order, so the specks show on top of
  // them.
  addEmitter("PuffL", -1, -PuffDrop, puffs, puffLook);
  addEmitter("PuffR", 1, -PuffDrop, puffs, puffLook);
}

void ShipWake::LateUpdate() {
  // All that follows uses the ship, so this check has to come first.
  if (!ship) return GetNode().Destroy();
  SetEmit(GameSettings::ShipWake() && ship->ActiveInHierarchy() && ShipVisible());
  // Compared before lastShipPos takes the new position; afterwards the distance would be zero.
  if (glm::distance(lastShipPos, ship->Position()) > JumpDistance) {
    ResetHistory();
    // The emitters cover the jump only in the next frame, and that streak must go too.
    clearFrames = 2;
  }
  lastShipPos = ship->Position();
  Follow();
  // Comes after Follow, which has just moved the emitters, and runs in the frame of the jump and
  // the next one.
  if (clearFrames > 0) {
    --clearFrames;
    Clear();
  }
}

// Leaves a single sample, so the next average starts from where the ship is now. The heading is
// kept, and the speed climbs again from zero.
void ShipWake::ResetHistory() {
  lastShipPos = ship->Position();
  lastAvg = Flat(lastShipPos) + Up * FoamHeight;
  hist = {{lastAvg, Time()}};
  smoothSpeed = 0;
}

Vec3 ShipWake::AveragePosition() {
  const Vec3 newest = Flat(lastShipPos) + Up * FoamHeight;
  // Added before the old ones are dropped: its age is zero, so the loop stops at it at the latest
  // and the history is never empty.
  hist.push_back({newest, Time()});
  while (Time() - hist.front().time > AvgWindow) hist.pop_front();
  // Summed afresh and from the newest, so that rounding never moves the wake of a ship at rest.
  Vec3 offsets{};
  for (const Sample& sample : hist) offsets += sample.position - newest;
  return newest + offsets / static_cast<float>(hist.size());
}

void ShipWake::Follow() {
  // Keeps the division below finite in a frame that takes no time.
  const float dt = std::max(DeltaTime(), 0.0001f);
  const Vec3 avg = AveragePosition();
  const float speed = DistanceXZ(lastAvg, avg) / dt;
  // The exponential makes the smoothing independent of the frame rate: two half-length frames pull
  // as far as one whole frame.
  const float pull = 1 - std::exp(-DirSmoothRate * dt);
  // Taken from the averaged movement and not from where the bow points, so the foam of a drifting
  // ship lies along its real path.
  if (speed > LeastTurningSpeed) smoothHeading = LerpAngle(smoothHeading, HeadingOf(avg - lastAvg), pull);
  smoothSpeed = Lerp(smoothSpeed, speed, pull);
  lastAvg = avg;

  const Vec3 smoothDir = DirectionOf(smoothHeading);
  // How far the average lags along the heading. Moving the node ahead by that brings it level with
  // the ship; the floor of zero keeps it from being pushed back when the ship reverses.
  const float lead = atShip ? std::max(glm::dot(lastShipPos - avg, smoothDir), 0.0f) : 0;
  GetNode().SetLocalPosition(avg + smoothDir * lead);
  GetNode().SetLocalRotation(AngleAxis(smoothHeading, Up));
  // Foam that moves outwards at tan(10°), about 0.18, of the ship's speed forms the same angle at
  // any speed: at 5 units a second it spreads at 0.88.
  for (const auto& system : systems) system->settings.speed = smoothSpeed * std::tan(SpreadDeg * DegToRad);
}

// The list of renderers is kept between scans, so one added later may count only after a second.
// Particle systems are left out, since an effect alone does not make the ship visible. A listed
// renderer can go before the next scan, hence the check of each handle.
bool ShipWake::ShipVisible() {
  if (shipRenderers.empty() || Time() >= nextRendererScan) {
    nextRendererScan = Time() + RendererScanInterval;
    shipRenderers.clear();
    for (Renderer* renderer : ship->GetAll<Renderer>()) {
      if (!dynamic_cast<ParticleSystem*>(renderer)) shipRenderers.emplace_back(renderer);
    }
  }
  return std::any_of(shipRenderers.begin(), shipRenderers.end(), [](const Handle<Renderer>& renderer) {
    return renderer && renderer->enabled && renderer->Active() &&
           renderer->GetNode().OpacityInHierarchy() > 0;
  });
}

// Acts only on a change, as it is called each frame. Switching off also removes the foam already
// laid, which would otherwise stay behind a hidden ship.
void ShipWake::SetEmit(bool on) {
  if (lastOn == on) return;
  lastOn = on;
  for (const auto& system : systems) system->settings.emissionEnabled = on;
  if (!on) Clear();
}

void ShipWake::Clear() {
  for (const auto& system : systems) system->Clear();
}

}  // namespace saltmere

/*
 * Dresses a ship's model with lights, fires or mist according to its look. Build splits into two
 * ways: Frost gets lamps and mist from BuildFrost, while the other looks get glowing windows and a
 * deck fire. The steady lights go through AddLamp, which turns a Lamp description into a particle
 * system. The deck fires and the mist are left to PermanentFireFx, which is given the owner.
 */
#include "client/fx/lantern_sparks.h"

#include "client/fx/fire_particles.h"
#include "client/fx/fx_materials.h"
#include "client/fx/permanent_fire_fx.h"
#include "client/ui/game_settings.h"

namespace saltmere::LanternSparks {
namespace {

// From one frost lamp's halo to the next, so that they do not pulse together.
constexpr float HaloStagger = 0.37f;

// A steady light, made of particles that swell and fade on one spot.
struct Lamp {
  const char* name;
  const char* materialName;
  // Goes into the shared material, where values above 1 glow; the color below is the particles'
  // own.
  Color tint;
  Color color;
  float lifetime;
  FloatRange size;
  int maxParticles;
  // Rate times lifetime is the number alive at once, which has to stay below maxParticles: 7 * 0.9
  // = 6.3 for WindowGlow, with a limit of 10. Because several overlap at different ages, the light
  // looks steady.
  float rate;
  // The share of a particle's life at which it is brightest.
  float peak;
  float bias;
};

// clang-format off
constexpr Lamp WindowGlow{"WindowGlow", "SternGlowMat", {2.2f, 1.2f, 0.35f}, {1, 0.55f, 0.15f, 0.28f},
                          0.9f, {0.7f, 0.95f}, 10, 7, 0.45f, 5};
constexpr Lamp FrostCore{"Core", "FrostCoreMat", {0.5f, 2.6f, 2.3f}, {0.75f, 1, 0.95f, 0.95f},
                         0.5f, {0.2f, 0.26f}, 20, 16, 0.3f, 4};
constexpr Lamp FrostHalo{"Halo", "FrostHaloMat", {0.35f, 1.6f, 1.4f}, {0.16f, 1, 0.87f, 0.38f},
                         1.4f, {0.62f, 0.85f}, 12, 5, 0.45f, 5};
// clang-format on

const ParticleSettings Mist{
    .scaling = ParticleScaling::Hierarchy,
    .lifetime = {2.4f, 3.6f},
    .speed = {0.25f, 0.55f},
    .size = {1.3f, 2.2f},
    .rotation = AnyAngle,
    .color = {Color{0.58f, 0.86f, 1, 0.6f}, Color{0.7f, 0.91f, 1, 0.5f}},
    .gravity = -0.03f,
    .maxParticles = 120,
    .rateOverTime = 11,
    .shape = ConeUp(30, 0.6f),
    .noise = {0.45f, 0.4f},
    .colorOverLife = {.colors = {{0, {0.3f, 0.72f, 1}}, {0.45f, {0.6f, 0.88f, 1}}, {1, {0.94f, 0.99f, 1}}},
                      .alphas = {{0, 0}, {0.15f, 0.55f}, {0.5f, 0.4f}, {1, 0}}},
    .sizeOverLife = EasedCurve({{0, 0.5f}, {0.5f, 1.4f}, {1, 2.4f}}),
    .angularSpeed = {-0.4f, 0.4f}};

// Each point gets its own numbered child; index has to be within points.
Node& AddSpot(Node& model, const std::string& name, const std::vector<Vec3>& points, int index) {
  return model.AddChild(name + std::to_string(index), points[index]);
}

void AddLamp(Node& spot, const Lamp& lamp, float startDelay = 0) {
  AddParticles(spot, lamp.name,
               {.startDelay = startDelay,
                .playOnActivation = true,
                .space = ParticleSpace::Local,
                .scaling = ParticleScaling::Hierarchy,
                .lifetime = lamp.lifetime,
                .size = lamp.size,
                .color = lamp.color,
                .maxParticles = lamp.maxParticles,
                .rateOverTime = lamp.rate,
                .colorOverLife = {.alphas = {{0, 0}, {lamp.peak, 1}, {1, 0}}}},
               {TintedFire(lamp.materialName, lamp.tint), lamp.bias});
}

void BuildWindowGlows(Node& model, const std::vector<Vec3>& spots, bool green) {
  Lamp lamp = WindowGlow;
  if (green) {
    // The green glow keeps the material name but not the material, since TintedFire goes by colour
    // and queue.
    lamp.tint = Greenified(lamp.tint);
    lamp.color = Greenified(lamp.color);
  }
  for (int i = 0; i < Count(spots); ++i) AddLamp(AddSpot(model, "WindowGlow", spots, i), lamp);
}

void BuildDeckFire(Node& model, Look look, const std::vector<Vec3>& centers, const FxOwner& owner) {
  using Options = PermanentFireFx::Options;
  if (centers.empty()) return;
  if (look == Look::Pearl) {
    std::span<const float> scales;
    // The three DeckScales fit only three centres; with any other number the span stays empty.
    if (centers.size() == DeckScales.size()) scales = DeckScales;
    PermanentFireFx::Attach(model, centers, scales, false, &model, owner, Options::Pearl);
  } else {
    PermanentFireFx::Attach(model, centers, {}, true, nullptr, owner,
                            look == Look::Phosphor ? Options::Phosphor : Options::Ghost);
  }
}

void BuildFrost(Node& model, const Points& points, const FxOwner& owner) {
  for (int i = 0; i < Count(points.centers); ++i) {
    Node& spot = AddSpot(model, "FrostLight", points.centers, i);
    AddLamp(spot, FrostCore);
    // Lamp 0 starts its halo at once, lamp 1 after 0.37 s, lamp 2 after 0.74 s.
    AddLamp(spot, FrostHalo, HaloStagger * static_cast<float>(i));
  }
  // The mist comes and goes as a deck fire does.
  Node& mist = model.AddChild("FrostMist");
  for (int i = 0; i < Count(points.smokeSpots); ++i) {
    AddParticles(AddSpot(mist, "FrostMist", points.smokeSpots, i), "Smoke", Mist, {GetSmokeMaterial(), 5});
  }
  // Sits on the mist's node rather than the model, and Mist itself does not set playOnActivation
  // as the lamps do.
  mist.Add<PermanentFireFx>(nullptr, owner);
}

}  // namespace

void Build(Node& model, Look look, const Points& points, const FxOwner& owner) {
  // Frost ends here, so its glowSpots are not used.
  if (look == Look::Frost) return BuildFrost(model, points, owner);
  BuildWindowGlows(model, points.glowSpots, look == Look::Phosphor);
  BuildDeckFire(model, look, points.centers, owner);
}

}  // namespace saltmere::LanternSparks

/*
 * Lights a ball with four particle systems that share one random hue and scale with the ball's
 * size. The halo and the sparks run by themselves once they are added. The core and the stars are
 * wiped and emitted anew in each Update, with size, colour and angle worked out from starPhase,
 * the single clock behind both. The random start of that clock keeps balls that appear together
 * from beating and turning in step.
 */
#include "client/fx/xmas_glow.h"

#include "client/fx/fx_materials.h"
#include "client/fx/volley_trails.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

constexpr int SparkQueue = 3090;
constexpr int CoreQueue = 3095;
constexpr float StarTurnSpeed = 240 * DegToRad;
constexpr Color InnerStarColor{3.2f, 3.04f, 2.56f};
constexpr float HeartbeatPeriod = 0.85f;

// Takes a hue beyond 1 as well, since it wraps: 1.2 gives the same colour as 0.2.
Color OfHue(float hue) { return FromHsv({Repeat(hue, 1), 0.75f, 1}); }

ParticleSettings Halo(float s, const Color& color) {
  return {.playOnActivation = true,
          .space = ParticleSpace::Local,
          .lifetime = {0.25f, 0.35f},
          .size = {1.7f * s, 2.1f * s},
          .color = color.WithAlpha(0.6f),
          .maxParticles = 16,
          .rateOverTime = 36,
          .colorOverLife = CannonVolley::Fade(0.6f)};
}

ParticleSettings Sparks(float s) {
  return {.playOnActivation = true,
          .space = ParticleSpace::Local,
          .lifetime = {0.25f, 0.55f},
          .size = {0.07f * s, 0.13f * s},
          .color = {Color{1, 0.62f, 0.15f}, Color{1, 0.86f, 0.35f}},
          .maxParticles = 40,
          .rateOverTime = 55,
          .shape = SphereShape(0.8f * s),
          .colorOverLife = {.alphas = {{0, 0}, {0.15f, 1}, {0.4f, 0.15f}, {0.6f, 1}, {1, 0}}}};
}

// A smooth bump that is 1 at the middle and has dropped to about 0.37 one width away on either
// side.
float Bell(float time, float middle, float width) {
  const float x = (time - middle) / width;
  return std::exp(-x * x);
}

}  // namespace

XmasGlow::XmasGlow(Node& body, Renderer& ball, float ballSize) : Component(body), ballSize(ballSize) {
  Random& random = GetScene().GetRandom();
  const float hue = random.Value();
  const Color color = OfHue(hue);
  ball.emissionOverride = color * 0.85f;
  coreColor = Lerp(color, White, 0.35f);
  // A shift of a quarter to three quarters of the hue circle keeps the outer star at least a
  // quarter turn from the ball's own hue, whichever way round one counts.
  starColor = (OfHue(hue + random.Range(0.25f, 0.75f)) * 2.6f).WithAlpha(0.95f);
  starPhase = random.Range(0.0f, 10.0f);

  const ParticleSettings byHand{.space = ParticleSpace::Local};
  AddParticles(body, "XmasHalo", Halo(ballSize, color), {GetFireMaterial(), -3});
  AddParticles(body, "XmasSparks", Sparks(ballSize),
               {TintedFire("XmasSparkMat", {4.2f, 2.5f, 0.55f}, SparkQueue), -2});
  core = AddParticles(body, "XmasCore", byHand, {TintedFire("XmasCoreMat", White, CoreQueue), 0});
  stars = AddParticles(body, "XmasStar", byHand, {StarMaterial(), 0});
}

void XmasGlow::Update() {
  starPhase += DeltaTime();
  UpdateStars();
  UpdateCore();
}

void XmasGlow::UpdateStars() {
  const float angle = StarTurnSpeed * starPhase;
  // Without the clearing, the stars of earlier frames would pile up under the new ones.
  stars->Clear();
  stars->Emit({.size = 2.2f * ballSize * (1 + 0.18f * std::sin(13 * starPhase)),
               .color = starColor,
               .rotation = angle});
  // The inner star turns the other way, 1.6 times as fast, and swings between 0.9 and 1.44 ball
  // sizes.
  stars->Emit({.size = 1.2f * ballSize * (0.75f + 0.45f * std::abs(std::sin(9 * starPhase))),
               .color = InnerStarColor,
               .rotation = -1.6f * angle});
}

void XmasGlow::UpdateCore() {
  const float time = Repeat(starPhase, HeartbeatPeriod);
  // A strong beat and a weaker one, then rest until the period ends. At 0.05 seconds the beat is
  // 1, which makes the core 1.95 ball sizes wide and 4.5 times its colour; at 0.27 it is 0.75;
  // between beats the core falls back to 1.125 ball sizes.
  const float beat = Clamp01(Bell(time, 0.05f, 0.045f) + 0.75f * Bell(time, 0.27f, 0.05f));
  core->Clear();
  core->Emit({.size = 1.5f * ballSize * (0.75f + 0.55f * beat),
              .color = (coreColor * (0.9f + 3.6f * beat)).WithAlpha(0.55f + 0.45f * beat)});
}

}  // namespace saltmere

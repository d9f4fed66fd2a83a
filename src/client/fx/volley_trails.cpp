/*
 * Describes the particle trails of cannon balls, as a list of settings for each kind; nothing is
 * emitted here. TrailsOf gets the list from ShortTrailsOf and then lengthens the lives and raises
 * the particle limits. The smoke, ash and gold trails are written out in full, and the snow,
 * festive and ice ones are largely dyed copies of them. A change to one of the full trails
 * therefore reaches the copies too, except where they set a value of their own.
 */
#include "client/fx/volley_trails.h"

#include <algorithm>

#include "client/fx/fire_particles.h"
#include "client/fx/fx_materials.h"

namespace saltmere::CannonVolley {
namespace {

constexpr float TrailLifeScale = 2;

constexpr Color XmasGreen{0.12f, 0.95f, 0.3f};
constexpr Color XmasWhite = White;
constexpr Color XmasRed{1, 0.12f, 0.12f};

// The stepped keys cut the range into three nearly equal parts, so a particle starts in one of the
// three colours and not in a blend.
StartColor Palette(float alpha, const Color& a, const Color& b, const Color& c) {
  return Gradient{
      .colors = {{0.34f, a}, {0.67f, b}, {1, c}}, .alphas = {{0, alpha}}, .easing = Easing::Stepped};
}

StartColor Icy(float alpha) { return Palette(alpha, {0.3f, 0.9f, 1}, {0.25f, 0.55f, 1}, White); }

// Emitted by distance, 9 puffs a unit, so the trail is equally dense at any speed of the ball. The
// puffs swell to 2.6 times their size and close the gaps between them.
Trail SmokeTrail() {
  return {"Smoke",
          {GetSmokeMaterial(), 3},
          {.lifetime = {0.7f, 1.1f},
           .speed = {0, 0.25f},
           .size = {0.525f, 0.825f},
           .rotation = AnyAngle,
           .color = {Color{0.34f, 0.34f, 0.35f, 0.5f}, Color{0.5f, 0.5f, 0.52f, 0.4f}},
           .gravity = -0.03f,
           .maxParticles = 90,
           .rateOverDistance = 9,
           .shape = SphereShape(0.06f),
           .noise = {0.35f, 0.8f, 0.5f},
           .colorOverLife = Fade(0.45f),
           .sizeOverLife = EasedCurve({{0, 0.6f}, {1, 2.6f}}),
           .angularSpeed = {-0.6f, 0.6f}}};
}

// Also the base of both kinds of snowflake, so its fall, spread and noise shape those as well.
Trail Ash() {
  return {"Ash",
          {GetSmokeMaterial(), 1},
          {.lifetime = {0.6f, 1.2f},
           .speed = {0.4f, 1.3f},
           .size = {0.04f, 0.1f},
           .color = {Color{0.12f, 0.11f, 0.1f, 0.95f}, Color{0.35f, 0.32f, 0.3f, 0.9f}},
           .gravity = 0.15f,
           .maxParticles = 140,
           .rateOverDistance = 12,
           .shape = SphereShape(0.1f),
           .noise = {0.9f, 1.5f, 1},
           .colorOverLife = Fade(0.8f)}};
}

Trail GoldDust() {
  return {"GoldDust",
          {GetFireMaterial(), -2},
          {.lifetime = {0.5f, 1},
           .speed = {0.3f, 1.2f},
           .size = {0.06f, 0.16f},
           .color = {Color{0.95f, 0.62f, 0.12f}, Color{1, 0.93f, 0.62f}},
           .gravity = 0.05f,
           .maxParticles = 140,
           .rateOverDistance = 14,
           .shape = SphereShape(0.12f),
           .noise = {0.8f, 1.4f, 1.2f},
           .colorOverLife = Fade(0.8f, {1, 1, 0.85f}, {1, 0.6f, 0.1f}),
           .sizeOverLife = Twinkle}};
}

// The same motion as the dust, but larger, fewer and very faint, to give the dust a glow around
// it.
Trail GoldDustHalo() {
  return {"GoldDustHalo",
          {GetFireMaterial(), -1},
          {.lifetime = {0.5f, 0.9f},
           .speed = {0.3f, 1.1f},
           .size = {0.3f, 0.48f},
           .color = {Color{1, 0.7f, 0.15f, 0.16f}, Color{1, 0.88f, 0.4f, 0.22f}},
           .gravity = 0.05f,
           .maxParticles = 60,
           .rateOverDistance = 6,
           .shape = SphereShape(0.12f),
           .noise = {0.8f, 1.4f, 1.2f},
           .colorOverLife = Fade(0.7f, {1, 0.95f, 0.7f}, {1, 0.55f, 0.1f}),
           .sizeOverLife = EasedCurve({{0, 0.5f}, {0.2f, 1.1f}, {0.4f, 0.75f}, {0.6f, 1}, {1, 0.3f}})}};
}

// It rides with the ball.
Trail GoldGlow() {
  // In local space the particles move along with the emitter and leave no trail, so they are
  // emitted by time and not by distance.
  return {"GoldGlow",
          {GetFireMaterial(), -4},
          {.space = ParticleSpace::Local,
           .lifetime = {0.12f, 0.2f},
           .size = {0.5f, 0.62f},
           .color = {Color{1, 0.75f, 0.2f, 0.5f}, Color{1, 0.9f, 0.45f, 0.65f}},
           .maxParticles = 12,
           .rateOverTime = 40,
           .colorOverLife = Fade(0.7f)}};
}

// Emitted by time, so a faster ball leaves its sparks farther apart. They shrink to nothing as
// they fade.
Trail GoldSparks() {
  return {"GoldSparks",
          {GetFireMaterial(), -6},
          {.lifetime = {0.25f, 0.5f},
           .speed = {1.5f, 3},
           .size = {0.08f, 0.2f},
           .color = {White, Color{1, 0.92f, 0.5f}},
           .maxParticles = 50,
           .rateOverTime = 22,
           .shape = SphereShape(0.1f),
           .colorOverLife = Fade(0.6f, White, {1, 0.7f, 0.2f}),
           .sizeOverLife = EasedCurve({{0, 1}, {1, 0}})}};
}

// The name also names the tinted material, so each glitter colour needs a name of its own. Tints
// above 1 make the material brighter than its texture.
Trail Glitter(const std::string& name, const Color& tint, const StartColor& color) {
  // Three flashes in a life, at 0.08, 0.33 and 0.62 of it: for a particle that lives 2 seconds, at
  // 0.16, 0.66 and 1.24.
  constexpr Keys<float> Glints{{0, 0},         {0.08f, 1}, {0.2f, 0.2f},  {0.33f, 1},
                               {0.47f, 0.15f}, {0.62f, 1}, {0.8f, 0.25f}, {1, 0}};
  return {name,
          {TintedFire(name + "Mat", tint), 0.5f},
          {.lifetime = {0.8f, 1.4f},
           .speed = {0.2f, 0.9f},
           .size = {0.07f, 0.15f},
           .color = color,
           .gravity = 0.35f,
           .maxParticles = 60,
           .rateOverDistance = 5,
           .shape = SphereShape(0.12f),
           .colorOverLife = {.alphas = Glints},
           .sizeOverLife = LinearCurve({{0, 1}, {1, 0.45f}})}};
}

// The same trail in another colour, which it keeps for life.
Trail Dyed(Trail trail, std::string name, const MaterialPtr& material, const StartColor& color) {
  trail.name = std::move(name);
  trail.look.material = material;
  trail.settings.color = color;
  // The old colours over life would tint the new one. Only they are removed; the alphas stay, so
  // the copy still fades in and out.
  trail.settings.colorOverLife.colors = {};
  return trail;
}

// Gold or ice that is added to a blue sea turns white or sinks into it. This halo covers the sea, and what
// glows is drawn on it.
Trail CoveringHalo(std::string name, const StartColor& color) {
  Trail halo = Dyed(GoldDustHalo(), std::move(name), SoftDotAlpha(), color);
  // The gold halo has -1. At 1 it lies beyond the 0.5 of the glitter and the negative values of
  // dust, glow and sparks, and the lower values are drawn on top.
  halo.look.sortingBias = 1;
  halo.settings.size = {0.6f, 0.96f};
  return halo;
}

std::vector<Trail> GoldTrails() {
  return {GoldDust(),
          CoveringHalo("GoldDustHalo", {Color{1, 0.72f, 0.16f, 0.5f}, Color{1, 0.84f, 0.32f, 0.6f}}),
          GoldGlow(), GoldSparks(),
          Glitter("GoldGlitter", {3.4f, 2.5f, 0.9f}, {Color{1, 0.8f, 0.35f}, Color{1, 0.97f, 0.8f}})};
}

std::vector<Trail> SnowTrails() {
  // Whiter and denser than cannon smoke: 12 puffs a unit instead of 9, with the limit raised to
  // match.
  Trail smoke = Dyed(SmokeTrail(), "SnowSmoke", GetSmokeMaterial(),
                     {Color{0.95f, 0.97f, 1, 0.6f}, Color{0.85f, 0.9f, 0.96f, 0.48f}});
  smoke.settings.size = {0.55f, 0.85f};
  smoke.settings.maxParticles = 130;
  smoke.settings.rateOverDistance = 12;
  // The ash is used twice: as soft dots that cover what is behind them, and below as larger flakes
  // in the fire material that glow.
  Trail flakes = Dyed(Ash(), "SnowFlakes", SoftDotAlpha(), {White, Color{0.88f, 0.95f, 1}});
  flakes.settings.size = {0.05f, 0.11f};
  Trail neon =
      Dyed(Ash(), "SnowFlakesNeon", GetFireMaterial(), {Color{0.75f, 0.92f, 1, 0.9f}, Color{1, 1, 1, 0.8f}});
  neon.settings.size = {0.12f, 0.24f};
  return {smoke, flakes, neon};
}

// The palette is passed as a function because the parts need it at different alphas, 1 for dust
// and sparks and 0.9 for the neon dust. The halo and glitter are made by the caller, since they
// differ in more than their palette.
std::vector<Trail> PaletteTrails(const std::string& prefix, StartColor (*palette)(float alpha), Trail halo,
                                 Trail glitter) {
  Trail dust = Dyed(GoldDust(), prefix + "Dust", SoftDotAlpha(), palette(1));
  // Replaces the alphas kept by Dyed as well, so this dust still has 0.85 at 0.55 of its life,
  // where the gold dust has 0.8.
  dust.settings.colorOverLife = Fade(0.85f);
  return {dust, Dyed(GoldDust(), prefix + "DustNeon", GetFireMaterial(), palette(0.9f)), std::move(halo),
          Dyed(GoldSparks(), prefix + "Sparks", GetFireMaterial(), palette(1)), std::move(glitter)};
}

std::vector<Trail> ShortTrailsOf(Kind kind) {
  switch (kind) {
    case Kind::Hollow: return {SmokeTrail(), Ash()};
    case Kind::Elite: return GoldTrails();
    case Kind::Xmas:
      return PaletteTrails("Xmas", Festive,
                           Dyed(GoldDustHalo(), "XmasHalo", GetFireMaterial(), Festive(0.22f)),
                           Glitter("XmasGlitter", {2.6f, 2.6f, 2.6f}, Festive(1)));
    case Kind::Snow: return SnowTrails();
    case Kind::Ice:
      return PaletteTrails(
          "Ice", Icy, CoveringHalo("IceHalo", {Color{0.6f, 0.88f, 1, 0.45f}, Color{0.8f, 0.95f, 1, 0.55f}}),
          Glitter("IceGlitter", {2.2f, 2.7f, 3.4f}, {Color{0.75f, 0.9f, 1}, White}));
  }
  // Reached by a kind without a case: it has no trails, and TrailsOf returns an empty list.
  return {};
}

}  // namespace

// Fades in over the first 0.12 of life, falls to `mid` at 0.55 and ends at nothing. With a `mid`
// of 0.45 and a life of 2 seconds, it is full at 0.24 seconds and at 0.45 after 1.1.
Gradient Fade(float mid, const Color& from, const Color& to) {
  return {.colors = {{0, from}, {1, to}}, .alphas = {{0, 0}, {0.12f, 1}, {0.55f, mid}, {1, 0}}};
}

StartColor Festive(float alpha) { return Palette(alpha, XmasGreen, XmasWhite, XmasRed); }

// The particle limit grows at least tenfold and to no less than 800: 90 becomes 2 * 450 = 900,
// while 50 becomes 2 * 400 = 800.
std::vector<Trail> TrailsOf(Kind kind) {
  std::vector<Trail> trails = ShortTrailsOf(kind);
  for (Trail& trail : trails) {
    // The trail of a long flight is not cut short.
    trail.settings.maxParticles = 2 * std::max(5 * trail.settings.maxParticles, 400);
    // Twice the life means about twice as many particles alive at once, for which the raised limit
    // leaves room.
    trail.settings.lifetime *= TrailLifeScale;
  }
  return trails;
}

}  // namespace saltmere::CannonVolley

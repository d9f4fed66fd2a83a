/*
 * Builds the particle systems of a deck fire and switches them. Each Build function takes a
 * strength, makes settings from it and adds a system to the given spot. A caller places its spots
 * with DeckPoints, pairs them by index with DeckScales, and later starts or stops everything under
 * one root with SetPlaying.
 */
#include "client/fx/fire_particles.h"

#include "client/fx/fx_materials.h"

namespace saltmere {
namespace {

constexpr float SmokeHeight = 0.8f;

// The scale s enters both the size and the rate, so a stronger fire has larger and more flames. At
// 1.2 it emits 40.8 a second that live 0.8 s at most, about 33 at once, well under maxParticles.
ParticleSettings Flames(float s) {
  return {.scaling = ParticleScaling::Hierarchy,
          .lifetime = {0.45f, 0.8f},
          .speed = {0.6f, 1.4f},
          .size = {0.7f * s, 1.3f * s},
          .rotation = AnyAngle,
          .color = {Color{1, 0.85f, 0.4f, 0.9f}, Color{1, 0.55f, 0.15f, 0.9f}},
          .gravity = -0.15f,
          .maxParticles = 120,
          .rateOverTime = 34 * s,
          .shape = ConeUp(12, 0.35f * s),
          .noise = {0.6f, 1.6f, 1.5f},
          .colorOverLife = {.colors = {{0, {1, 0.95f, 0.7f}},
                                       {0.35f, {1, 0.55f, 0.12f}},
                                       {0.75f, {0.8f, 0.18f, 0.05f}},
                                       {1, {0.3f, 0.05f, 0.02f}}},
                            .alphas = {{0, 0}, {0.1f, 1}, {0.6f, 0.7f}, {1, 0}}},
          .sizeOverLife = EasedCurve({{0, 0.7f}, {0.25f, 1}, {1, 0.2f}}),
          .angularSpeed = {-1.5f, 1.5f}};
}

// Here s changes how many embers there are and how wide they start, but not their size.
ParticleSettings Embers(float s) {
  return {.scaling = ParticleScaling::Hierarchy,
          .lifetime = {0.8f, 1.6f},
          .speed = {1.2f, 2.8f},
          .size = {0.06f, 0.16f},
          .color = {Color{1, 0.9f, 0.5f}, Color{1, 0.5f, 0.15f}},
          .gravity = -0.05f,
          .maxParticles = 80,
          .rateOverTime = 14 * s,
          .shape = ConeUp(30, 0.3f * s),
          .noise = {1.2f, 1.2f},
          .colorOverLife = {.colors = {{0, White}, {1, {1, 0.4f, 0.1f}}},
                            .alphas = {{0, 1}, {0.6f, 0.8f}, {1, 0}}}};
}

ParticleSettings Smoke(float s) {
  return {.scaling = ParticleScaling::Hierarchy,
          .lifetime = {1.8f, 3},
          .speed = {0.6f, 1.2f},
          .size = {s, 1.8f * s},
          .rotation = AnyAngle,
          .color = {Color{0.12f, 0.11f, 0.1f, 0.55f}, Color{0.25f, 0.23f, 0.22f, 0.45f}},
          .gravity = -0.08f,
          .maxParticles = 80,
          .rateOverTime = 9 * s,
          .shape = ConeUp(15, 0.3f * s),
          .noise = {0.7f, 0.4f},
          .colorOverLife = {.colors = {{0, {0.35f, 0.25f, 0.2f}}, {1, {0.2f, 0.2f, 0.2f}}},
                            .alphas = {{0, 0}, {0.2f, 1}, {0.7f, 0.5f}, {1, 0}}},
          .sizeOverLife = EasedCurve({{0, 0.6f}, {1, 2.2f}}),
          .angularSpeed = {-0.4f, 0.4f}};
}

}  // namespace

// Only the place along the ship depends on its length; the offsets to the side are fixed. A length
// of 10 puts the fires at 2.2, -0.5 and -3.
std::array<Vec3, 3> DeckPoints(float length, float deckHeight) {
  return {Vec3(0.25f, deckHeight, 0.22f * length), Vec3(-0.3f, deckHeight, -0.05f * length),
          Vec3(0.15f, deckHeight, -0.3f * length)};
}

ParticleSystem& BuildFlames(Node& spot, float scale) {
  return AddParticles(spot, "Flames", Flames(scale), {GetFireMaterial(), -5});
}

ParticleSystem& BuildEmbers(Node& spot, float scale) {
  return AddParticles(spot, "Embers", Embers(scale), {GetFireMaterial(), -8});
}

ParticleSystem& BuildSmoke(Node& spot, float scale) {
  ParticleSystem& smoke = AddParticles(spot, "Smoke", Smoke(scale), {GetSmokeMaterial(), 5});
  // This lift does not grow with the scale, unlike the smoke's size and rate.
  smoke.GetNode().SetLocalPosition(Up * SmokeHeight);
  return smoke;
}

void SetPlaying(const Node& root, bool on) {
  for (ParticleSystem* system : root.GetAll<ParticleSystem>()) on ? system->Play() : system->Stop();
}

}  // namespace saltmere

/*
 * Hangs effects on a hull node at the named points of its model. Flames and cinders go to the
 * points called "lantern"; then each look whose name the model has gets one set of lights, built
 * from its "centre", "glow" and "mist" points. A model that names two looks gets both sets, on the
 * same points.
 */
#include "client/fx/model_effects.h"

#include "client/fx/fx_materials.h"
#include "client/fx/lantern_flames.h"
#include "client/fx/lantern_sparks.h"
#include "client/fx/particle_flinger.h"
#include "platform/gfx/model.h"

namespace saltmere {
namespace {

// A model names its look by having a point of that name.
constexpr std::pair<const char*, LanternSparks::Look> Looks[] = {{"ghost", LanternSparks::Look::Ghost},
                                                                 {"phosphor", LanternSparks::Look::Phosphor},
                                                                 {"pearl", LanternSparks::Look::Pearl},
                                                                 {"frost", LanternSparks::Look::Frost}};

// Now and then one flutters away from a lantern.
void AddCinders(Node& hull, Vec3 lantern) {
  Node& node = hull.AddChild("Cinders", lantern);
  // The particle system must be added before the two components below: they look it up on the node
  // in their constructors, and without it they do nothing.
  node.Add<ParticleSystem>(ParticleSettings{.scaling = ParticleScaling::Hierarchy,
                                            .lifetime = {0.9f, 1.6f},
                                            .size = {0.1f, 0.16f},
                                            .color = {Color{1, 0.9f, 0.5f}, Color{1, 0.55f, 0.15f}},
                                            .colorOverLife = {.alphas = {{0.6f, 1}, {1, 0}}}},
                           ParticleLook{GetFireMaterial()});
  node.Add<RandomBurstEmitter>();
  // Droop starts at 0.6 of a cinder's life, the share at which its alpha begins to fall.
  node.Add<ParticleFlinger>(
      FlingSettings{.minSpeed = 1, .maxSpeed = 2.5f, .riseSpeed = 0.7f, .droopStart = 0.6f});
}

}  // namespace

void AttachModelEffects(Node& hull, const Model& model, const FxOwner& owner) {
  const std::vector<Vec3> lanterns = model.Points("lantern");
  LanternFlames::Build(hull, lanterns);
  for (const Vec3& lantern : lanterns) AddCinders(hull, lantern);
  for (const auto& [name, look] : Looks) {
    if (!model.Find(name)) continue;
    LanternSparks::Build(hull, look, {model.Points("centre"), model.Points("glow"), model.Points("mist")},
                         owner);
  }
}

}  // namespace saltmere

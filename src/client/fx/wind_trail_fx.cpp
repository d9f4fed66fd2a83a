/*
 * Hangs two kinds of particles on a new child node of the ship and lets one switch start or stop
 * them together. Create sizes a box of stars from the distance to the stern, sets three spots of
 * mist inside its length, then puts the component on the same root node. SetEmitting acts on that
 * whole node and remembers the last state, so callers may repeat their wish each frame at little
 * cost.
 */
#include "client/fx/wind_trail_fx.h"

#include "client/fx/fire_particles.h"
#include "client/fx/fx_materials.h"

namespace saltmere {
namespace {

// Create turns the indices 0, 1 and 2 into the sides -1, 0 and 1, so another count would need
// another formula there.
constexpr int MistSpots = 3;

// Each star flashes twice.
ParticleSettings BlueStars(float length) {
  // At 75 a second and 1.1 seconds at the longest, about 83 stars live at once, well under the cap
  // of 500.
  return {.scaling = ParticleScaling::Hierarchy,
          .lifetime = {0.45f, 1.1f},
          .speed = {0, 0.15f},
          .size = {0.18f, 0.75f},
          .rotation = {0, Pi / 2},
          .color = {Color{0.35f, 0.6f, 1}, Color{0.75f, 0.9f, 1}},
          .maxParticles = 500,
          .rateOverTime = 75,
          .shape = BoxShape({4.2f, 3.6f, length}),
          .colorOverLife = {.alphas = {{0, 0}, {0.18f, 1}, {0.42f, 0.15f}, {0.66f, 1}, {1, 0}}},
          .sizeOverLife = EasedCurve({{0, 0.4f}, {0.2f, 1}, {0.45f, 0.6f}, {0.7f, 1}, {1, 0.3f}}),
          .angularSpeed = {-1.2f, 1.2f}};
}

const ParticleSettings BlueSmoke{.scaling = ParticleScaling::Hierarchy,
                                 .lifetime = {0.45f, 0.75f},
                                 .speed = {0.1f, 0.35f},
                                 .size = {2.6f, 3.4f},
                                 .rotation = AnyAngle,
                                 .color = {Color{0.12f, 0.32f, 0.95f}, Color{0.3f, 0.58f, 1}},
                                 .gravity = -0.04f,
                                 .maxParticles = 120,
                                 .rateOverTime = 40,
                                 .shape = ConeUp(10, 0.8f),
                                 .noise = {0.15f, 0.4f},
                                 .colorOverLife = {.colors = {{0, {0.55f, 0.75f, 1}}, {1, {0.45f, 0.65f, 1}}},
                                                   .alphas = {{0, 0}, {0.25f, 0.1f}, {0.6f, 0.1f}, {1, 0}}},
                                 .sizeOverLife = EasedCurve({{0, 0.85f}, {1, 1.25f}}),
                                 .angularSpeed = {-0.4f, 0.4f}};

}  // namespace

WindTrailFx& WindTrailFx::Create(Node& ship, float sternZ) {
  // From the middle of the ship to a little beyond its stern.
  const float length = -1.05f * sternZ;
  // The box is centred on its node, hence the half length. With a stern at -10 the length is 10.5
  // and the node sits at z -5.25, so the stars reach from 0 to -10.5.
  Node& root = ship.AddChild("WindTrailFx", {0, 2.4f, -0.5f * length});
  AddParticles(root, "BlueStars", BlueStars(length), {StarMaterial()});
  for (int i = 0; i < MistSpots; ++i) {
    const float side = static_cast<float>(i - 1);
    // The spots lie on a slant: the first to one side and furthest aft, the second in the middle,
    // the third to the other side and furthest forward.
    Node& spot =
        root.AddChild("BlueSmokeSpot" + std::to_string(i), {side * 0.9f, -1.6f, side * 0.3f * length});
    AddParticles(spot, "BlueSmoke", BlueSmoke, {GetSmokeMaterial(), 5}).GetNode().SetLocalPosition(Up * 0.8f);
  }
  WindTrailFx& trail = root.Add<WindTrailFx>();
  // Forced, because the flag already says false and a plain call would return before it stopped
  // the new particles.
  trail.SetEmitting(false, true);
  return trail;
}

void WindTrailFx::SetEmitting(bool on, bool force) {
  // OnDisable clears the flag, so the first call with true after the node comes back gets past
  // this test and starts the trail again.
  if (emitting == on && !force) return;
  emitting = on;
  SetPlaying(GetNode(), on);
}

}  // namespace saltmere

/*
 * Builds lasting fires by taking the flame, ember and smoke systems of the ordinary fire and
 * altering their settings by a set of options. Attach puts them on one spot node for each point,
 * below a new root that also carries the component. From then on Update starts or stops the
 * particles when the wish changes, LateUpdate keeps the listed meshes tinted, and OnDisable undoes
 * the tint.
 */
#include "client/fx/permanent_fire_fx.h"

#include <algorithm>

#include "client/fx/fire_particles.h"
#include "client/fx/fx_materials.h"
#include "client/ui/game_settings.h"
#include "platform/gfx/mesh_renderer.h"

namespace saltmere {

using FireOptions = PermanentFireFx::Options;

const FireOptions FireOptions::Default{};
const FireOptions FireOptions::Ghost{.flameSize = 0.275f, .smokeSize = 0.35f};
const FireOptions FireOptions::Phosphor{.flameSize = 0.55f,
                                        .smokeSize = 0.75f,
                                        .green = true,
                                        .smokeRate = 1.6f,
                                        .smokeSpeed = 0.52f,
                                        .smokeLife = 2,
                                        .darkGreenSmoke = true,
                                        .smokeSpread = true};
const FireOptions FireOptions::Pearl{.smokeSize = 0.85f,
                                     .emberGlow = 2.2f,
                                     .smokeRate = 1.2f,
                                     .smokeSpeed = 0.42f,
                                     .smokeLife = 1.6f,
                                     .smokeSpread = true};

namespace {

constexpr float DefaultPointScale = 0.9f;

// Smoke is too dark to show a hue, so its green is brightened.
Color BrightGreenified(const Color& color) {
  constexpr float Peak = 0.85f;
  const Color green = Greenified(color);
  const float largest = std::max({green.r, green.g, green.b});
  // The largest channel is brought to 0.85 and the others in proportion: a grey of 0.2 turns into
  // (0.09, 0.2, 0.2) and then about (0.38, 0.85, 0.85). The alpha is put back unscaled. Near black
  // there is nothing to scale, and the division would blow up.
  return largest > 0.001f ? (green * (Peak / largest)).WithAlpha(green.a) : green;
}

void Recolor(ParticleSettings& settings, Color (*map)(const Color&)) {
  settings.color = {map(settings.color.from), map(settings.color.to)};
  for (auto& key : settings.colorOverLife.colors) key.value = map(key.value);
}

void TuneSmoke(ParticleSettings& smoke, const FireOptions& options) {
  // A factor of 0 counts as 1 for rate, speed and life, so it leaves the smoke as it is and does
  // not stop it.
  const auto orOne = [](float factor) { return factor == 0 ? 1 : factor; };
  const float rate = orOne(options.smokeRate);
  const float speed = orOne(options.smokeSpeed);
  const float life = orOne(options.smokeLife);
  smoke.size *= options.smokeSize;
  smoke.shape.radius *= options.smokeSize;
  smoke.speed *= speed;
  smoke.gravity *= speed;
  smoke.lifetime *= life;
  // The number of living particles grows with both rate and life, so the limit must too, or
  // emission would stall. Phosphor has 1.6 times the rate and twice the life: a limit of 10
  // becomes 32.
  smoke.maxParticles = CeilToInt(rate * static_cast<float>(smoke.maxParticles) * life);
  smoke.rateOverTime *= rate;
  // Turbulence shrinks less than speed does: a speed of 0.52 leaves 0.76 of it.
  smoke.noise.strength *= Lerp(0.5f, 1, speed);
}

void MakeDarkGreen(ParticleSettings& smoke) {
  smoke.color = {Color{0.06f, 0.17f, 0.08f, 0.6f}, Color{0.16f, 0.48f, 0.2f, 0.5f}};
  smoke.colorOverLife = {
      .colors = {{0, {0.35f, 1, 0.45f}}, {0.5f, {0.45f, 0.95f, 0.5f}}, {1, {0.35f, 0.65f, 0.4f}}},
      .alphas = {{0, 0}, {0.15f, 1}, {0.7f, 0.6f}, {1, 0}}};
}

void Spread(ParticleSettings& smoke) {
  smoke.sizeOverLife = EasedCurve({{0, 0.25f}, {0.5f, 1.6f}, {1, 3.4f}});
  smoke.shape.angle = 28;
  // This comes on top of the factor from TuneSmoke, so Phosphor ends at 0.76 * 1.5 = 1.14 of the
  // original strength.
  smoke.noise.strength *= 1.5f;
  smoke.colorOverLife.alphas = {{0, 0}, {0.2f, 0.45f}, {0.65f, 0.3f}, {1, 0}};
}

void AddFlames(Node& spot, float scale, const FireOptions& options) {
  ParticleSettings& flames = BuildFlames(spot, scale).settings;
  flames.size *= options.flameSize;
  if (options.green) Recolor(flames, Greenified);
}

void AddEmbers(Node& spot, float scale, const FireOptions& options) {
  ParticleSystem& embers = BuildEmbers(spot, scale);
  if (options.green) Recolor(embers.settings, Greenified);
  // The glow multiplies the colour only; alpha is set back to 1.
  embers.SetMaterial(TintedFire("FireFx_Bright", (White * options.emberGlow).WithAlpha(1)));
}

void AddSmoke(Node& spot, float scale, const FireOptions& options) {
  ParticleSettings& smoke = BuildSmoke(spot, scale).settings;
  TuneSmoke(smoke, options);
  // Must come before Spread: it replaces the whole colour course, and Spread then overwrites just
  // the alphas, which keeps the green and thins the smoke.
  if (options.darkGreenSmoke) MakeDarkGreen(smoke);
  if (options.smokeSpread) {
    Spread(smoke);
  } else if (options.green) {
    Recolor(smoke, BrightGreenified);
  }
}

}  // namespace

PermanentFireFx& PermanentFireFx::Attach(Node& host, std::span<const Vec3> points,
                                         std::span<const float> scales, bool flames, const Node* darkenRoot,
                                         FxOwner owner, const Options& options) {
  // Each call adds another root, so attaching twice gives two fires.
  Node& root = host.AddChild("PermanentFireFx");
  for (int i = 0; i < Count(points); ++i) {
    Node& spot = root.AddChild("Spot" + std::to_string(i), points[i]);
    const float scale = HasIndex(scales, i) ? scales[i] : DefaultPointScale;
    if (flames) AddFlames(spot, scale, options);
    AddEmbers(spot, scale, options);
    AddSmoke(spot, scale, options);
  }
  return root.Add<PermanentFireFx>(darkenRoot, std::move(owner));
}

PermanentFireFx& PermanentFireFx::AttachPearl(Node& hull, float length, float deckHeight, FxOwner owner) {
  // Flames are off, so only embers and smoke are built, and the hull itself is the root of the
  // meshes to darken.
  return Attach(hull, DeckPoints(length, deckHeight), DeckScales, false, &hull, std::move(owner),
                Options::Pearl);
}

PermanentFireFx::PermanentFireFx(Node& node, const Node* darkenRoot, FxOwner owner)
    : Component(node), owner(std::move(owner)) {
  if (!darkenRoot) return;
  // The meshes are gathered once, here; one added to the hull later is not darkened. Inactive ones
  // are included, so that they are already dark when they are shown.
  for (MeshRenderer* part : darkenRoot->GetAll<MeshRenderer>(Search::IncludeInactive))
    darken.emplace_back(part);
}

void PermanentFireFx::Update() {
  const bool wanted = GameSettings::DamageEffects() && !owner.Unseen();
  // SetPlaying is called on a change only, not in every frame.
  if (playing == wanted) return;
  playing = wanted;
  SetPlaying(GetNode(), playing);
}

void PermanentFireFx::LateUpdate() { Darken(GameSettings::DamageEffects() && !owner.Hidden()); }

void PermanentFireFx::OnDisable() {
  // Without this, Update would see no change after the component is enabled again, and would not
  // restart the particles.
  playing = false;
  Darken(false);
}

// The tint is set in every frame, because a damage fire that goes out takes all tints with it.
void PermanentFireFx::Darken(bool dark) {
  for (const Handle<Renderer>& part : darken) {
    // The list holds handles because a mesh may be gone before the fire is.
    if (!part) continue;
    if (dark) {
      part->colorOverride = BurnedTint;
    } else if (wasDark) {
      // Cleared once, on the step from dark to light. Doing it in every light frame would wipe
      // tints that others set on the same meshes.
      part->ClearOverrides();
    }
  }
  wasDark = dark;
}

}  // namespace saltmere

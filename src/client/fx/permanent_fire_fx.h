// The fire of a ship that always burns, whatever its health.
#pragma once

#include <span>
#include <vector>

#include "client/fx/fx_owner.h"
#include "platform/gfx/renderer.h"

namespace saltmere {

// The colour that a flame of this one has in a phosphorous fire.
constexpr Color Greenified(const Color& c) { return {0.45f * c.g, c.r, (c.g + c.b) / 2, c.a}; }

class PermanentFireFx final : public Component {
 public:
  // The numbers are factors on the fire of a damaged ship.
  struct Options {
    float flameSize = 1;
    float smokeSize = 1;
    bool green = false;
    float emberGlow = 1;
    float smokeRate = 1;
    float smokeSpeed = 1;
    float smokeLife = 1;
    bool darkGreenSmoke = false;
    // The smoke widens and thins out as it rises.
    bool smokeSpread = false;

    static const Options Default, Ghost, Phosphor, Pearl;
  };

  // On a new child of the host. Points beyond the scales get 0.9. The meshes below `darkenRoot`, if there
  // is one, are kept dark.
  static PermanentFireFx& Attach(Node& host, std::span<const Vec3> points, std::span<const float> scales,
                                 bool flames, const Node* darkenRoot, FxOwner owner, const Options& options);
  // Bright embers and slow smoke on the three deck points of a darkened hull.
  static PermanentFireFx& AttachPearl(Node& hull, float length, float deckHeight, FxOwner owner = {});

  PermanentFireFx(Node& node, const Node* darkenRoot, FxOwner owner);

 private:
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void Darken(bool dark);

  FxOwner owner;
  std::vector<Handle<Renderer>> darken;
  bool playing = false;
  bool wasDark = false;
};

}  // namespace saltmere

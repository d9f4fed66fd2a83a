// The flames, embers and smoke of which every fire on a deck is made, and the switch for a set of systems.
#pragma once

#include <array>

#include "platform/particles/particle_system.h"

namespace saltmere {

// The hull of a ship that burns.
inline constexpr Color BurnedTint{0.32f, 0.27f, 0.24f, 1};

// The size of dust and flakes that pulse twice before they shrink.
inline constexpr Curve Twinkle =
    EasedCurve({{0, 0.6f}, {0.15f, 1.3f}, {0.3f, 0.7f}, {0.45f, 1.2f}, {0.6f, 0.6f}, {0.75f, 1}, {1, 0.2f}});

// Where a hull burns, from bow to stern, and how strongly.
std::array<Vec3, 3> DeckPoints(float length, float deckHeight);
inline constexpr std::array DeckScales{0.9f, 1.2f, 0.9f};

// Each on a new child of the spot, stopped. The smoke starts a little above it.
ParticleSystem& BuildFlames(Node& spot, float scale);
ParticleSystem& BuildEmbers(Node& spot, float scale);
ParticleSystem& BuildSmoke(Node& spot, float scale);

// For all systems at and below the node. Switched off, they let their living particles finish.
void SetPlaying(const Node& root, bool on);

}  // namespace saltmere

/*
 * Maps glm's Perlin noise from around -1..1 to 0..1, clamping what overshoots.
 */
#include "platform/gfx/noise.h"

#include <glm/gtc/noise.hpp>

#include "platform/core/numbers.h"

namespace saltmere {

float PerlinNoise(float x, float y) { return Clamp01(0.5f + 0.5f * glm::perlin(glm::vec2(x, y))); }

}  // namespace saltmere

// A sine that is cheap enough to take several times for every particle in every frame.
#pragma once

#include <cmath>
#include <cstdint>

namespace saltmere {

// Two parabolas, within 0.06 of the sine of that many whole turns.
inline float RoughWave(float turns) {
  // The cut to 16 bits wraps the angle.
  const float t = static_cast<float>(static_cast<int16_t>(static_cast<int64_t>(turns * 65536))) / 32768;
  return 4 * t * (1 - std::abs(t));
}

// Within 0.002.
inline float FineWave(float turns) {
  const float rough = RoughWave(turns);
  return rough * (0.775f + 0.225f * std::abs(rough));
}

}  // namespace saltmere

// The seedable random source of the rules and the effects. Secrets come from crypto.h instead.
#pragma once

#include <cstdint>

#include "platform/core/vector.h"

namespace saltmere {

class Random {
 public:
  explicit Random(uint64_t seed) : state(seed) {}

  // SplitMix64.
  uint64_t Next() {
    uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
  }

  // From 0 up to but never 1, so that a chance of 1 always wins.
  float Value() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }
  double Double() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
  bool Chance(float probability) { return Value() < probability; }

  float Range(float low, float high) { return low + (high - low) * Value(); }

  // From low up to but never high; an empty range gives low.
  int Range(int low, int high) {
    if (high <= low) return low;
    return static_cast<int>(low + static_cast<int64_t>(Next() % static_cast<uint64_t>(int64_t{high} - low)));
  }

  Vec2 InsideUnitCircle() {
    const float angle = Range(0.0f, 2 * Pi);
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
  }

  Vec3 OnUnitSphere() {
    const float height = Range(-1.0f, 1.0f);
    return DirectionOf(Range(0.0f, 360.0f)) * std::sqrt(1 - height * height) + Up * height;
  }

  Vec3 InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
  }

 private:
  uint64_t state;
};

}  // namespace saltmere

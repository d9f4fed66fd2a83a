// Values that differ from particle to particle, or along a particle's life from 0 to 1.
#pragma once

#include <array>
#include <initializer_list>

#include "platform/core/color.h"
#include "platform/core/random.h"

namespace saltmere {

// Drawn uniformly for each particle; one number is a constant.
struct FloatRange {
  float min = 0;
  float max = 0;

  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : min(value), max(value) {}
  constexpr FloatRange(float min, float max) : min(min), max(max) {}

  float Draw(Random& random) const { return random.Range(min, max); }
  constexpr FloatRange operator*(float factor) const { return {min * factor, max * factor}; }
  constexpr FloatRange& operator*=(float factor) { return *this = *this * factor; }
  bool operator==(const FloatRange&) const = default;
};

inline constexpr FloatRange AnyAngle{0, 2 * Pi};

enum class Easing {
  Linear,
  // Level at every key.
  Eased,
  // The first key at or after the time.
  Stepped,
};

// Up to eight {time, value} pairs in order of time.
template <class Value>
class Keys {
 public:
  struct Key {
    float time = 0;
    Value value{};
  };

  constexpr Keys() = default;
  constexpr Keys(std::initializer_list<Key> list) {
    for (const Key& key : list) keys.at(count++) = key;
  }

  Key* begin() { return keys.data(); }
  Key* end() { return keys.data() + count; }
  const Key* begin() const { return keys.data(); }
  const Key* end() const { return keys.data() + count; }
  bool Empty() const { return count == 0; }

  // Before the first key and after the last, their values hold.
  Value At(float time, Easing easing, const Value& whenEmpty) const {
    if (count == 0) return whenEmpty;
    int next = 0;
    while (next < count - 1 && keys[next].time < time) ++next;
    const Key& to = keys[next];
    if (next == 0 || easing == Easing::Stepped || to.time <= time) return to.value;
    const Key& from = keys[next - 1];
    const float t = (time - from.time) / (to.time - from.time);
    return Lerp(from.value, to.value, easing == Easing::Eased ? t * t * (3 - 2 * t) : t);
  }

 private:
  int count = 0;
  std::array<Key, 8> keys{};
};

// A factor; without keys it is 1.
struct Curve {
  Keys<float> keys;
  Easing easing = Easing::Eased;

  float At(float time) const { return keys.At(time, easing, 1); }
};

constexpr Curve EasedCurve(Keys<float> keys) { return {keys, Easing::Eased}; }
constexpr Curve LinearCurve(Keys<float> keys) { return {keys, Easing::Linear}; }

// Without colour keys it is white, and without alpha keys opaque. The colours' own alpha does not count.
struct Gradient {
  Keys<Color> colors;
  Keys<float> alphas;
  Easing easing = Easing::Linear;

  Color At(float time) const { return colors.At(time, easing, White).WithAlpha(alphas.At(time, easing, 1)); }
};

// One colour, a random blend of two, or a random point of a gradient.
struct StartColor {
  Color from = White;
  Color to = White;
  // Counts in place of the two when it has colour keys.
  Gradient palette;

  constexpr StartColor() = default;
  constexpr StartColor(const Color& color) : from(color), to(color) {}
  constexpr StartColor(const Color& from, const Color& to) : from(from), to(to) {}
  constexpr StartColor(const Gradient& palette) : palette(palette) {}

  Color Draw(Random& random) const {
    return palette.colors.Empty() ? Lerp(from, to, random.Value()) : palette.At(random.Value());
  }
};

}  // namespace saltmere

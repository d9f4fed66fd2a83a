// Arithmetic that is defined for every input: clamps, checked conversions and saturating sums.
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>

namespace saltmere {

inline constexpr int IntMax = std::numeric_limits<int>::max();
inline constexpr int IntMin = std::numeric_limits<int>::min();
inline constexpr int64_t LongMax = std::numeric_limits<int64_t>::max();
inline constexpr int64_t LongMin = std::numeric_limits<int64_t>::min();
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;

// The bounds may cross, as they do for a window larger than the screen; the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
  return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// Conversions cut towards zero and stop at the ends of the range; NaN gives 0.
constexpr int64_t ToLong(double value) {
  if (value >= 0x1p63) return LongMax;
  if (value > -0x1p63) return static_cast<int64_t>(value);
  return value < 0 ? LongMin : 0;
}

constexpr int NarrowToInt(int64_t value) { return static_cast<int>(Clamp(value, IntMin, IntMax)); }
constexpr int ToInt(double value) { return NarrowToInt(ToLong(value)); }
inline int FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int CeilToInt(double value) { return ToInt(std::ceil(value)); }

// Ties go to the even neighbour.
inline int RoundToInt(double value) { return ToInt(std::rint(value)); }
inline int64_t RoundToLong(double value) { return ToLong(std::rint(value)); }

constexpr int64_t SaturatingAdd(int64_t total, int64_t amount) {
  int64_t sum = 0;
  if (__builtin_add_overflow(total, amount, &sum)) return amount > 0 ? LongMax : LongMin;
  return sum;
}

// The one way to credit a currency, a stock counter or a depot.
constexpr int SaturatingAdd(int total, int64_t amount) {
  return NarrowToInt(SaturatingAdd(int64_t{total}, amount));
}

// The size of a container as the int that the game counts in.
constexpr int Count(const auto& container) { return static_cast<int>(std::size(container)); }

constexpr bool HasIndex(const auto& container, int64_t index) {
  return index >= 0 && index < Count(container);
}

// The interpolations keep t within 0..1.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }

constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return Lerp(from, to, t * t * (3.0f - 2.0f * t));
}

inline float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + std::copysign(1.0f, to - from) * maxStep;
}

// Wraps the value into 0..length.
inline float Repeat(float value, float length) {
  return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

inline float PingPong(float value, float length) {
  return length - std::abs(Repeat(value, length * 2.0f) - length);
}

// The shortest turn between two angles in degrees, within -180..180.
inline float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360.0f);
  return turn > 180.0f ? turn - 360.0f : turn;
}

inline float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

inline float MoveTowardsAngle(float from, float to, float maxStep) {
  return from + MoveTowards(0.0f, DeltaAngle(from, to), maxStep);
}

}  // namespace saltmere

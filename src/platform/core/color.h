// A colour with straight alpha; components may exceed 1.
#pragma once

#include <cstdint>

#include "platform/core/numbers.h"

namespace saltmere {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color FromRgb(uint32_t rgb) {
    return {(rgb >> 16 & 0xFF) / 255.0f, (rgb >> 8 & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
  }
  // As 0xRRGGBB.
  uint32_t ToRgb() const;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales the alpha too.
  constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Transparent{0, 0, 0, 0};

constexpr Color Lerp(const Color& from, const Color& to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

// Each component within 0..1.
struct Hsv {
  float hue = 0;
  float saturation = 0;
  float value = 0;
};

Color FromHsv(Hsv hsv);
Hsv ToHsv(const Color& color);

// Colours in data are packed: 0 stands for the default colour, anything else is 1 + 0xRRGGBB.
inline int PackColor(const Color& color) { return 1 + static_cast<int>(color.ToRgb()); }

constexpr Color UnpackColor(int packed, const Color& byDefault) {
  return packed <= 0 ? byDefault : Color::FromRgb(static_cast<uint32_t>(packed - 1));
}

}  // namespace saltmere

/*
 * Packs colours into 24-bit RGB and converts between RGB and HSV, with hue as a fraction of a full
 * turn.
 */
#include "platform/core/color.h"

#include <algorithm>

namespace saltmere {

uint32_t Color::ToRgb() const {
  const auto byte = [](float component) {
    return static_cast<uint32_t>(RoundToInt(Clamp01(component) * 255));
  };
  return byte(r) << 16 | byte(g) << 8 | byte(b);
}

Color FromHsv(Hsv hsv) {
  const auto channel = [&](float offset) {
    // At hue 0 red gets sector 5, where 4 - 5 clamps to 0 and leaves the full value; green and
    // blue get 3 and 1, which both take off the saturation.
    const float sector = Repeat(offset + hsv.hue * 6, 6);
    return hsv.value * (1 - hsv.saturation * Clamp01(std::min(sector, 4 - sector)));
  };
  return {channel(5), channel(3), channel(1)};
}

Hsv ToHsv(const Color& color) {
  const float most = std::max({color.r, color.g, color.b});
  const float spread = most - std::min({color.r, color.g, color.b});
  // Grey and black leave here, as they would divide by zero below.
  if (spread <= 0 || most <= 0) return {0, 0, most};

  const float sector = most == color.r   ? (color.g - color.b) / spread
                       : most == color.g ? 2 + (color.b - color.r) / spread
                                         : 4 + (color.r - color.g) / spread;
  return {Repeat(sector / 6, 1), spread / most, most};
}

}  // namespace saltmere

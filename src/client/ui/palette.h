// The colours that the HUD and the windows share.
#pragma once

#include "platform/core/color.h"

namespace saltmere {

inline constexpr Color Wood{0.16f, 0.1f, 0.06f, 0.94f};
inline constexpr Color WoodDark{0.07f, 0.05f, 0.03f, 0.95f};
inline constexpr Color Gold{0.9f, 0.7f, 0.32f, 1};
inline constexpr Color GoldDim{0.9f, 0.7f, 0.32f, 0.7f};
inline constexpr Color BarRed{0.28f, 0.06f, 0.05f, 0.97f};
inline constexpr Color GreenBtn{0.16f, 0.5f, 0.2f, 1};
inline constexpr Color GreenBtnHi{0.25f, 0.72f, 0.3f, 1};
inline constexpr Color RedBtn{0.5f, 0.1f, 0.08f, 1};
inline constexpr Color RedBtnHi{0.7f, 0.16f, 0.12f, 1};
inline constexpr Color BlueBtn{0.12f, 0.3f, 0.6f, 1};
inline constexpr Color BlueBtnHi{0.2f, 0.45f, 0.85f, 1};

// Of a health bar: from red when it is empty to green when it is full.
constexpr Color HealthColor(float ratio) {
  return Lerp(Color{0.9f, 0.15f, 0.1f, 1}, {0.2f, 0.85f, 0.25f, 1}, ratio);
}

}  // namespace saltmere

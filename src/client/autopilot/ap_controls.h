// The small controls of the autopilot's window, which is dark ink on parchment.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/rect.h"
#include "platform/gui/text_style.h"

namespace saltmere::Ap {

inline constexpr Color Ink{0.13f, 0.07f, 0.02f, 1};
inline constexpr Color InkSoft{0.3f, 0.18f, 0.07f, 1};
inline constexpr Color Cream{1, 0.98f, 0.92f, 1};
inline constexpr Color Outline{0.45f, 0.3f, 0.12f, 1};

void InkLabel(const Rect& r, std::string_view text, int size, Color color = Ink,
              Anchor anchor = Anchor::MiddleLeft);
// Only draws.
void Checkbox(const Rect& r, bool on);
void DashedLine(float from, float to, float y, float alpha);

// These return the new value. The cycler wraps at both ends, and `label` is that of the value.
int Cycler(const Rect& r, int value, int min, int max, std::string_view label);
int ApNumBox(const Rect& r, std::string_view id, int value, int min, int max);

bool ApMiniButton(const Rect& r, std::string_view text, bool enabled, bool red = false);

}  // namespace saltmere::Ap

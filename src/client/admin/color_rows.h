// Choosing a packed colour from a row of swatches.
#pragma once

#include <string_view>

#include "platform/core/color.h"
#include "platform/core/rect.h"

namespace saltmere {

inline constexpr Color AnnPalette[] = {
    {1, 0.85f, 0.3f, 1}, {1, 1, 1, 1},       {1, 0.3f, 0.25f, 1},     {1, 0.55f, 0.15f, 1},
    {1, 0.95f, 0.2f, 1}, {0.4f, 1, 0.4f, 1}, {0.3f, 0.95f, 0.95f, 1}, {0.4f, 0.65f, 1, 1},
    {0.8f, 0.5f, 1, 1},  {1, 0.5f, 0.8f, 1},
};

// Both are true when they are clicked.
bool DefaultColorBox(const Rect& r, std::string_view text, bool chosen);
bool ColorSwatch(const Rect& r, Color color, bool chosen);

// A label, a box for the default colour, and the palette. Gives the packed colour that is chosen now.
int AnnColorRow(const Rect& row, std::string_view label, int current);

}  // namespace saltmere

// The room that the top bar and the coordinate strips take at the edges of the sea, in general units.
#pragma once

#include <optional>

#include "platform/core/rect.h"

namespace saltmere::MapGrid {

inline constexpr float StripTop = 18;
inline constexpr float StripLeft = 26;
inline constexpr float BarH = 46;

// True from connecting to a server until leaving it.
bool InGame();
void SetInGame(bool inGame);
bool Visible();

inline float BottomH() { return Visible() ? StripTop : 0; }
inline float TopH() { return (InGame() ? BarH : 0) + BottomH(); }
inline float LeftW() { return Visible() ? StripLeft : 0; }
inline float RightW() { return LeftW(); }

// The strips lie along its inner edges. `framedView` is the one that Windows holds.
Rect Area(const std::optional<Rect>& framedView);
bool OverStrip(Vec2 point, const std::optional<Rect>& framedView);

}  // namespace saltmere::MapGrid

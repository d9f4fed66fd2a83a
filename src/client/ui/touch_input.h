// Reads fingers as taps, pans, pinches and long presses. Positions are screen points, from the bottom left.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/vector.h"

namespace saltmere::TouchInput {

// Whether the player is using fingers, or a mouse that stands in for one.
bool Active();

// Call it once a frame, so that no press is missed; the readers below call it too.
void Update();
// Where a tap ended in this frame.
std::optional<Vec2> Tap();
// This frame's movement of a drag that began on the sea.
Vec2 Pan();
// Below 1 while two fingers spread, above 1 while they close.
float Zoom();
bool Holding();
bool LongPress();

// A press for which the test answers true belongs to the interface: it neither taps nor pans.
void SetOverUi(std::function<bool(Vec2 screenPoint)> test);

}  // namespace saltmere::TouchInput

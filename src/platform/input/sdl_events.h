// Turns what SDL reports into our own input events.
#pragma once

#include <optional>

#include "platform/input/input_event.h"

union SDL_Event;

namespace saltmere {

// Nothing for an event that is no input. A window may have more pixels than the points that SDL counts in.
std::optional<InputEvent> TranslateEvent(const SDL_Event& event, Vec2 sizeInPoints, Vec2 sizeInPixels);

}  // namespace saltmere

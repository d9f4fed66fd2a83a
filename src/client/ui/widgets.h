// The buttons, slider, bar and tooltip that every window uses. `mouse` is in the caller's own coordinates.
#pragma once

#include <string_view>

#include "platform/core/color.h"
#include "platform/core/rect.h"

namespace saltmere {

// A disabled button still swallows its click.
bool BigButton(const Rect& r, std::string_view text, Color base, Color hover, bool enabled, Vec2 mouse);
bool SmallButton(const Rect& r, std::string_view text, Vec2 mouse);
// The red "X" that closes a window or takes a row away.
bool CloseButton(const Rect& r, int fontSize = 12, std::string_view sign = "X");
// The background of a small button in a window's header.
void HeadBtn(const Rect& r, Vec2 mouse);

// Returns the value, unrounded. While it is dragged, Gui::HotControl() is Gui::ControlId(id).
float Slider(const Rect& r, float value, float min, float max, std::string_view id);
// Of the slider drawn last.
int LastSliderId();

// The largest size down to 10 at which the text fits in bold, else 9.
int FitFont(std::string_view text, float width, int size);

// A label that begins with "EP", "TP" or "BP" has that bar's font part, any other the health bar's.
void HudBar(std::string_view label, const Rect& r, float ratio, Color fill);
// Above the anchor, and kept on the screen.
void DrawTipBox(const Rect& anchor, std::string_view text);

}  // namespace saltmere

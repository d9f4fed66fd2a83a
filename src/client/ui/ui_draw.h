// The game's own frames, buttons, labels and fields. Every fill fades with the alpha of the GUI's tint, and
// every label follows the current font part.
#pragma once

#include <string_view>

#include "platform/core/rect.h"
#include "platform/gui/text_style.h"

namespace saltmere::UiDraw {

// In here, Rect is the function that fills one.
using Area = saltmere::Rect;

inline constexpr Color DefaultRim{0.95f, 0.78f, 0.42f, 1};

// These three, and Panel, drop the pending font part.
void Rect(const Area& r, Color color);
// A bevelled frame around what the caller has filled.
void Border(const Area& r, float thickness, Color color);
void HpPill(const Area& r, float ratio, Color fill);
// A fill and its frame.
void Panel(const Area& r, Color fill, float thickness, Color frame);

void VGrad(const Area& r, Color top, Color bottom);
// The label that follows is in the window's "button" part.
void Button3D(const Area& r, Color color, bool hover = false, bool enabled = true, Color rim = DefaultRim);
// The label that follows is in the window's "title" part.
void Header(const Area& r, Color color);

// Neither wrapped nor clipped.
void Label(const Area& r, std::string_view text, int size, Color color, Anchor anchor, bool bold = true,
           bool shadow = true);
// In that part of the current window.
void LabelP(std::string_view part, const Area& r, std::string_view text, int size, Color color, Anchor anchor,
            bool bold = true, bool shadow = true);
// Returns the text's height, which may exceed the rectangle's.
float LabelWrap(const Area& r, std::string_view text, int size, Color color, Anchor anchor, bool bold = true,
                bool shadow = true);
float TextWidth(std::string_view text, int size, bool bold = true);
// A label of one line in the largest size up to `size` at which it fits, and down to 8.
void FittedLabel(const Area& r, std::string_view text, int size, Color color, Anchor anchor,
                 bool bold = true);

bool TipsAllowed();

// Uses up a press of any button that lies in the rectangle; says whether there was one.
bool ConsumePress(const Area& r);

// Scrolls by finger, with momentum. Call it just before the scroll view.
void TouchScroll(std::string_view key, const Area& area, Vec2& scroll, float contentHeight);

// Takes digits, and a leading minus if `min` is negative; returns the value. It holds the keyboard focus
// under its id while it is edited.
int IntField(const Area& r, std::string_view id, int value, int min, int max, int maxLen,
             const TextStyle& style);

// "|" or a blank, for a field that draws its own text.
const char* BlinkingCaret();

// Lets the player move a window by its header; returns where to draw it.
Area DragWindow(std::string_view key, const Area& base, float headerHeight);
void ResetWindowPositions();

}  // namespace saltmere::UiDraw

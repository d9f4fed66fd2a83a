// The colours and the few shapes that the parts of the login screen share.
#pragma once

#include <string_view>

#include "client/ui/palette.h"
#include "client/ui/ui_draw.h"
#include "platform/gui/gui.h"

namespace saltmere::LoginLook {

struct ButtonColors {
  Color normal;
  Color hover;
};

inline constexpr ButtonColors GreenC{GreenBtn, GreenBtnHi};
inline constexpr ButtonColors BlueC{{0.18f, 0.3f, 0.62f}, {0.3f, 0.45f, 0.85f}};
inline constexpr ButtonColors GrayC{{0.3f, 0.22f, 0.14f}, {0.45f, 0.33f, 0.2f}};

inline constexpr Color TitleGold{1, 0.85f, 0.45f};
inline constexpr Color HeaderRed{0.28f, 0.06f, 0.05f};
inline constexpr Color ErrorRed{1, 0.5f, 0.4f};

inline constexpr float PanelGap = 10;
// From a panel's top to what it holds.
inline constexpr float BelowHeader = 59;

constexpr Rect HeaderOf(const Rect& panel) { return {panel.x + 3, panel.y + 3, panel.width - 6, 48}; }

void Frame(const Rect& r, float thickness, float alpha = 1);
// Shadow, body and frame.
void Panel(const Rect& r);
void SidePanelTitle(const Rect& panel, std::string_view title);

void Text(const Rect& r, std::string_view text, int size, Color color, Anchor anchor = Anchor::MiddleCenter);
// As Text, but smaller where it would not fit.
void FittedText(const Rect& r, std::string_view text, int size, Color color, Anchor anchor);
void BoldText(const Rect& r, std::string_view text, int size, Color color,
              Anchor anchor = Anchor::MiddleCenter);
// Small, wrapped and centred.
void Note(const Rect& r, std::string_view text, Color color);
float NoteHeight(std::string_view text, float width);

// Grey and deaf unless it is enabled.
bool FormButton(const Rect& r, std::string_view text, bool enabled, const ButtonColors& colors, int size,
                float frameAlpha = 1);

}  // namespace saltmere::LoginLook

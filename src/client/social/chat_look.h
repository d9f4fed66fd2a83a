// What the chat, its side windows and the notice window have in common.
#pragma once

#include "client/ui/ui.h"

namespace saltmere {

class Windows;

namespace ChatLook {

inline constexpr const char* InputName = "chat_input";
inline constexpr const char* ReportInputName = "report_input";

inline constexpr float HeaderHeight = 26;
inline constexpr Color Body{0.06f, 0.04f, 0.03f, 0.85f};
inline constexpr Color MenuBody = Body.WithAlpha(0.98f);
inline constexpr Color TitleBar{0.3f, 0.07f, 0.05f, 0.97f};
inline constexpr Color TitleText{1, 0.85f, 0.45f};
inline constexpr Color HoverBand = Gold.WithAlpha(0.22f);
inline constexpr Color Purple{0.3f, 0.14f, 0.45f, 0.97f};

inline TextStyle MessageStyle() { return UiFonts::Styled("chat.msg", LabelStyle.Size(12).Padded(0)); }

// A shadow, the body and its border.
void DrawFrame(const Rect& r, Color body, float border = 1);
// With the title bar on top of it.
void DrawTitledFrame(const Rect& r, Color body, std::string_view title, float titleWidth);

// A press of any button, whether or not a control has taken it.
inline bool AnyPress() { return Gui::Event().rawType == EventType::MouseDown; }
// Whether the pointer is on the report form or the viewer, which lie over the chat and the notice window.
bool OverSideWindow(const Windows& windows);

}  // namespace ChatLook
}  // namespace saltmere

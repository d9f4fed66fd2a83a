/*
 * Paints the frames that the chat windows share and tells whether the pointer is on a side window.
 */
#include "client/social/chat_look.h"

#include "client/ui/windows.h"

namespace saltmere::ChatLook {

void DrawFrame(const Rect& r, Color body, float border) {
  UiDraw::Rect(r.Moved(4, 4), Black.WithAlpha(0.35f));
  UiDraw::Panel(r, body, border, border > 1 ? Gold : GoldDim);
}

void DrawTitledFrame(const Rect& r, Color body, std::string_view title, float titleWidth) {
  DrawFrame(r, body);
  UiDraw::Header({r.x + 1, r.y + 1, r.width - 2, HeaderHeight - 1}, TitleBar);
  // The clip ends where the label does, at titleWidth + 10, so a long title is cut there instead
  // of running on along the bar.
  Gui::BeginClip({r.x, r.y, titleWidth + 10, HeaderHeight});
  UiDraw::Label({r.x + 10, r.y, titleWidth, HeaderHeight}, title, 13, TitleText, Anchor::MiddleLeft);
  Gui::EndClip();
}

bool OverSideWindow(const Windows& windows) {
  return Gui::Hovered(windows.reportRect) || Gui::Hovered(windows.pmViewRect);
}

}  // namespace saltmere::ChatLook

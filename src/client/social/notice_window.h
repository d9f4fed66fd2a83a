// The small window at the bottom right that shows the notice board, and opens by itself for a new one.
#pragma once

#include "game/social/notice_board.h"
#include "platform/gui/gui.h"

namespace saltmere {

class Session;

class NoticeWindow {
 public:
  explicit NoticeWindow(Session& session);

  // In the font window "notice".
  void DrawNoticeWindow();
  // The top bar's "i". Returns its tooltip while the pointer is over it, else null.
  const char* DrawNoticeButton(const Rect& button);
  void ToggleNotice();

  // The published one.
  const NoticeBoard& Board() const { return noticeBoard; }

 private:
  void Receive(const std::string& json);
  Rect Placement(float contentHeight) const;
  Rect ClearOfHud(const Rect& window) const;
  void HandleDrag(const Rect& window);
  void DrawContent(const Rect& area, float contentHeight);

  Session& session;
  NoticeBoard noticeBoard;
  bool noticeGot = false;
  bool noticeOpen = false;
  Vec2 noticeScroll;
  // From its home corner, to the left and up.
  Vec2 noticeOffset;
  Gui::Grab noticeDrag;
  // The pointer's distance from the window's bottom right corner.
  Vec2 noticeGrab;
};

}  // namespace saltmere

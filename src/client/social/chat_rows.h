// The chat window's list of lines.
#pragma once

#include <array>

#include "client/social/chat_log.h"
#include "platform/core/rect.h"
#include "platform/gui/text_style.h"

namespace saltmere {

class PlayerMenu;
class Session;

class ChatRows {
 public:
  ChatRows(Session& session, ChatLog& log, PlayerMenu& menu) : session(session), log(log), menu(menu) {}

  void Draw(const Rect& area, float contentWidth);

  void ScrollToEnd() { chatStick = true; }
  void ScrollToTop() { chatScroll = {}; }
  // Scrolls to the line and marks it for a while.
  void Highlight(std::string from, std::string text, std::string time);

 private:
  struct Columns {
    TextStyle name;
    TextStyle message;
    float timeWidth = 0;
    float nameHeight = 0;
    float width = 0;

    Rect TextOf(const ShownLine& line, const Rect& row) const;
  };

  Columns ColumnsFor(float width);
  void Measure(ShownLine& line, const Columns& columns) const;
  void FollowRequests(float viewHeight, float contentHeight);
  bool IsHighlighted(const ShownLine& line) const;

  void DrawRow(const ShownLine& line, const std::string& control, const Rect& row, const Columns& columns);
  void DrawSender(const ShownLine& line, const Rect& row, const Columns& columns);
  void OpenPlayerMenu(const ShownLine& line);
  void OpenCopyMenu(const ShownLine& line, const std::string& control);

  Session& session;
  ChatLog& log;
  PlayerMenu& menu;

  // Whatever a row's size depends on, as it was when the rows were measured.
  std::array<float, 7> measuredFor{};
  // The pointer outside the scrolled view, and what it rests on.
  Vec2 pointer;
  std::string tip;

  Vec2 chatScroll;
  bool chatStick = true;
  std::string chatHiFrom;
  std::string chatHiText;
  std::string chatHiTime;
  double chatHiUntil = 0;
  bool chatScrollToHi = false;
};

}  // namespace saltmere

// Composing the notice board, line by line, in a copy that stays here until it is published.
#pragma once

#include <optional>

#include "client/admin/admin_widgets.h"
#include "game/social/notice_board.h"

namespace saltmere {

class Session;

class NoticeEditor {
 public:
  NoticeEditor(Session& session, const NoticeBoard& published) : session(session), published(published) {}

  void DrawAdminNoticeBoard(const Rect& area);

 private:
  enum class RowAction { None, Up, Down, Remove };

  void DrawTitle(const Rect& row);
  void DrawLines(const Rect& box);
  RowAction DrawLine(const Rect& row, int index);
  void AddLine();
  void Apply(RowAction action, int index);
  void DrawFormatPanel(const Rect& panel);
  void DrawPreview(const Rect& area);
  void DrawButtons(const Rect& row);

  Session& session;
  const NoticeBoard& published;
  std::optional<NoticeBoard> adminNotice;
  int adminNoticeSel = 0;
  Vec2 adminNoticeScroll;
  Vec2 adminNoticePrevScroll;
  TwoPressButton removeButton;
};

}  // namespace saltmere

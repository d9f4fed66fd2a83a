// Reaching every player: by a chat line, by a text on their screens, or by the notice board.
#pragma once

#include <string>

#include "client/admin/admin_page.h"
#include "client/admin/notice_editor.h"

namespace saltmere {

class AnnouncePage final : public AdminPage {
 public:
  AnnouncePage(Session& session, const NoticeBoard& published)
      : session(session), notices(session, published) {}

  void Draw(const Rect& area) override;

 private:
  enum class Tab { Chat, Screen, Board };

  void DrawTabs(const Rect& row);
  void DrawChatTab(const Rect& area);
  void DrawSpeaker(const Rect& row);
  void DrawPreview(const Rect& bar) const;
  void DrawScreenTab(const Rect& area);
  void DrawDuration(Vec2 corner);
  // Gives the y of what follows it.
  float DrawText(float x, float y, float width);

  Session& session;
  NoticeEditor notices;
  Tab tab = Tab::Screen;
  // The chat and the screen share it.
  std::string adminAnnounceText;
  std::string adminAnnounceName = "ADMIN";
  int adminAnnNameColor = 0;
  int adminAnnTextColor = 0;
  int adminAnnounceMin = 1;
  int adminAnnounceSec = 0;
};

}  // namespace saltmere

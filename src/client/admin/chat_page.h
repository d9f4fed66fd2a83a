// The chat's settings: how much of it players see, closing it, and wiping it.
#pragma once

#include "client/admin/admin_page.h"
#include "client/admin/admin_widgets.h"

namespace saltmere {

class Session;
struct ChatLog;

class ChatPage final : public AdminPage {
 public:
  ChatPage(Session& session, const ChatLog& log);

  void OnChosen() override;
  void Draw(const Rect& area) override;

 private:
  void DrawLimit(const Rect& row);
  void DrawClosing(const Rect& row);
  void DrawWiping(const Rect& row);

  Session& session;
  const ChatLog& log;
  int adminChatLimit;
  TwoPressButton wipeButton;
};

}  // namespace saltmere

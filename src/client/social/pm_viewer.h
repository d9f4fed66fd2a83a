// The window in which a moderator reads a player's private messages.
#pragma once

#include "game/social/chat_records.h"
#include "platform/core/rect.h"

namespace saltmere {

class Session;

// It opens when the server answers CmdAdminPmPartners.
class PmViewer {
 public:
  explicit PmViewer(Session& session);

  // In the font window "chat".
  void DrawPmViewer();

 private:
  void DrawPartners(const Rect& panel);
  void DrawPartner(const Rect& row, const ChatPartner& partner);
  void DrawConversation(const Rect& panel);

  Session& session;
  int pmViewId = 0;
  std::string pmViewName;
  std::vector<ChatPartner> pmPartners;
  // -1 until one is chosen.
  int pmConvPartner = -1;
  std::vector<ChatLine> pmConv;
  Vec2 partnersScroll;
  Vec2 conversationScroll;
  bool scrollToEnd = false;
};

}  // namespace saltmere

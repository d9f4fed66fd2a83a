// Chat, its moderation and the announcements, as the server owns them and the higher floors use them.
#pragma once

#include "game/social/chat.h"
#include "game/social/chat_store.h"
#include "game/social/chat_translator.h"
#include "game/social/moderation.h"
#include "game/social/notice_store.h"
#include "game/social/screen_announcement.h"

namespace saltmere {

// The host ticks the store and the translator each frame, and saves the store at the end.
struct ChatServices {
  ChatServices(ServerContext& server, const TranslatorOptions& options);

  ChatStore store;
  ChatTranslator translator;
  Chat lines;
  Moderation moderation;
  NoticeStore notices;
  ScreenAnnouncement announcement;

 private:
  void SendChatWelcome(ShipCombat& ship);
};

}  // namespace saltmere

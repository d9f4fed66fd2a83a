// The road of a chat line: from its writer, through the checks and the store, to each reader.
#pragma once

#include <string>
#include <string_view>

#include "game/ship/server_context.h"
#include "game/social/chat_records.h"
#include "platform/core/refusal.h"
#include "platform/core/save_folder.h"

namespace saltmere {

class ChatStore;
class ChatTranslator;
class ShipCombat;

struct ChatState {
  // Empty while the player wants no translations.
  std::string chatLang;
  // Of the last accepted line or report.
  double lastChatTime = -100;

  // Starts the next gap when it answers yes.
  bool TakeTurn(double now, double gap) {
    if (now - lastChatTime < gap) return false;
    lastChatTime = now;
    return true;
  }
};

inline constexpr const char* MutedNotice = "Sohbetten atıldın: oyuna yeniden girene kadar yazamazsın.";

// On one line, without invisible controls, trimmed and cut; empty for a blank text.
std::string CleanChat(std::string_view text, int maxLength = MaxChatLength);

class Chat {
 public:
  Chat(ServerContext& server, ChatStore& store, ChatTranslator& translator);

  // A line for everyone that stays in the history; without a name it is signed "DUYURU". Colours are packed.
  void PostAnnouncement(const std::string& text, const std::string& lang, std::string_view name = {},
                        int nameColor = 0, int textColor = 0);
  // Saves the settings and sends them to everyone.
  void SetChat(int history, bool closed, SaveFolder::Outcome outcome);
  // Tells everyone whether the chat is open or closed.
  void BroadcastClosedState();

  void ServerSendChatSettings(ShipCombat& reader) const;
  void ServerSendChatHistory(ShipCombat& reader);

 private:
  Refusal Say(ShipCombat& sender, const std::string& typed);
  Refusal SayPrivately(ShipCombat& sender, const std::string& toName, const std::string& typed);
  void ChangeSettings(ShipCombat& moderator, int limit, bool closed);
  void Clear(ShipCombat& moderator);

  Refusal ChatAllowed(ShipCombat& sender);
  ChatLine LineFrom(ShipCombat& sender, const std::string& text, ChatKind kind);
  void SendChatLine(ShipCombat& reader, const ChatLine& line);
  void SendShown(ShipCombat& reader, const ChatLine& line, const DeliveredLine& shown);
  void ServerBroadcastLine(const ChatLine& line);
  void BroadcastSystemLine(const char* text);

  ServerContext& server;
  ChatStore& store;
  ChatTranslator& translator;
};

}  // namespace saltmere

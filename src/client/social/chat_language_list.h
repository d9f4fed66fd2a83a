// The chat window's button and list for the language into which incoming lines are translated.
#pragma once

#include <string>

#include "game/social/chat_languages.h"
#include "platform/core/rect.h"

namespace saltmere {

class Session;

class ChatLanguageList {
 public:
  explicit ChatLanguageList(Session& session);

  // The server hears of the language when this is first drawn: a hidden chat costs no translations.
  void DrawChatLangButton(const Rect& button);
  void DrawChatLangList(const Rect& button);
  // Empty while the list is open.
  std::string Tip() const;

 private:
  void DrawChoice(const Rect& row, const ChatLanguages::Language& language);
  void Choose(const ChatLanguages::Language& language);

  Session& session;
  const ChatLanguages::Language* chatLangLocal;
  bool chatLangSent = false;
};

}  // namespace saltmere

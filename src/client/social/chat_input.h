// The row at the foot of the chat window in which the player writes.
#pragma once

#include <string>

#include "platform/core/rect.h"

namespace saltmere {

class Session;

class ChatInput {
 public:
  explicit ChatInput(Session& session) : session(session) {}

  void Draw(Rect row, bool chatClosed);

  void TakeFocus();
  void DropFocus();

  // The receiver of private lines, until the player clears it; empty for the public chat.
  std::string pmTo;

 private:
  // Returns the width that it took.
  float DrawReceiver(const Rect& row);
  void HandleKeys();
  void SetText(const std::string& text);
  void SendChat();

  Session& session;
  std::string chatInput;
};

}  // namespace saltmere

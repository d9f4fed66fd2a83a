// The chat lines that this client has received, and the server's chat settings.
#pragma once

#include <string_view>

#include "game/social/chat_records.h"

namespace saltmere {

struct ShownLine : ChatLine {
  // How its row was last measured.
  struct Measure {
    // Of the look that it was measured for; 0 is none.
    int look = 0;
    float tagWidth = 0;
    float nameWidth = 0;
    float height = 0;
  };

  // What was written, once a translation has taken its place.
  std::string orig;
  Measure measure;
};

// One for each client, Gui::State<ChatLog>(): it outlasts a connection.
struct ChatLog {
  void Add(const ChatLine& line);
  void Translate(int uid, const std::string& text);
  void TrimChatLines();

  // Oldest first.
  std::vector<ShownLine> chatLines;
  int ChatHistoryLimit = 50;
  bool ChatClosedNow = false;
  // The lines that came while the window was minimised.
  int chatUnread = 0;
  // Counts the changes of width, font and scale.
  int look = 0;
};

// The sender's column: "Ali:", or for a moderator "Ali [1] → Veli [2]:".
std::string NamePart(const ChatLine& line);
bool SameLine(const ChatLine& line, std::string_view from, std::string_view text, std::string_view time);

}  // namespace saltmere

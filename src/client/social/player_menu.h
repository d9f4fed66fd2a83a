// The menu of what can be done about a player, with a moderator's powers for those who have them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "client/social/report_form.h"
#include "platform/core/signal.h"

namespace saltmere {

class PlayerMenu {
 public:
  PlayerMenu(Session& session, ReportForm& reportForm) : session(session), reportForm(reportForm) {}

  // Just above the chat window.
  void Open(ChatTarget player);
  // At a point in general units.
  void OpenModMenu(std::string name, int id, Vec2 point);
  // For when the chat window goes. A menu that another window has opened stays.
  void CloseIfAboveChat() { ctxOpen = ctxOpen && ctxPos; }

  // In the font window "chat".
  void DrawChatContext();

  // With the player's name.
  Signal<const std::string&> privateChatWanted;

 private:
  struct Entry {
    std::string label;
    std::function<void()> act;
    bool severe = false;
    bool keepsOpen = false;
  };

  bool CanModerate() const;
  std::vector<Entry> Entries();
  void AddModeration(std::vector<Entry>& entries);
  Rect Placement(int entryCount) const;
  void DrawHeader(const Rect& menu);

  Session& session;
  ReportForm& reportForm;
  ChatTarget target;
  bool ctxOpen = false;
  std::optional<Vec2> ctxPos;
  bool ctxBanOpen = false;
  bool ctxChatBanOpen = false;
};

}  // namespace saltmere

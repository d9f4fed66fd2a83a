// The form in which a player says why another is being reported.
#pragma once

#include <string>

#include "platform/core/rect.h"

namespace saltmere {

class Session;

// The player whom a menu or a report is about.
struct ChatTarget {
  std::string name;
  // 0 unless this player is a moderator.
  int id = 0;
  // The line that was clicked, if that player wrote it.
  std::string quote;
  std::string quoteTime;
};

class ReportForm {
 public:
  explicit ReportForm(Session& session) : session(session) {}

  void Open(ChatTarget reported);
  // In the font window "chat".
  void DrawReportWindow();

 private:
  void DrawQuote(const Rect& block) const;
  void DrawButtons(const Rect& form);
  void Close();

  Session& session;
  ChatTarget target;
  std::string reportText;
};

}  // namespace saltmere

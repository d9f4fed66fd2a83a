// The players' reports, as the server has last sent them to this moderator.
#pragma once

#include "game/social/chat_records.h"

namespace saltmere {

class Session;

class ReportInbox {
 public:
  explicit ReportInbox(Session& session);

  // Oldest first.
  const std::vector<ChatReport>& Reports() const { return reportList; }
  // Neither read nor deleted.
  int ReportUnread() const;

 private:
  std::vector<ChatReport> reportList;
};

}  // namespace saltmere

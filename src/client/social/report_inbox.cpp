/*
 * Keeps the list of reports current from two server calls, one that appends a new report with a
 * toast and one that replaces the whole list.
 */
#include "client/social/report_inbox.h"

#include <fmt/core.h>

#include "client/ui/session.h"
#include "game/social/protocol.h"
#include "platform/core/json.h"

namespace saltmere {

ReportInbox::ReportInbox(Session& session) {
  session.net.OnCall(TargetNewReport, [this, &session](const JsonText& json) {
    const auto report = ParseJson<ChatReport>(json.text);
    // Unreadable JSON adds nothing and shows no toast.
    if (!report) return;
    reportList.push_back(*report);
    session.ShowToast(fmt::format("Yeni şikayet: {} → {}", report->fromName, report->targetName));
  });
  session.net.OnCall(TargetReports, [this](const JsonText& json) {
    // Here unreadable JSON leaves an empty list.
    reportList = ParseJson<ReportsMsg>(json.text).value_or(ReportsMsg{}).items;
  });
}

int ReportInbox::ReportUnread() const {
  int unread = 0;
  for (const ChatReport& report : reportList) unread += !report.read && report.deletedBy.empty();
  return unread;
}

}  // namespace saltmere

// The windows of this floor, as the game screen owns them and the higher floors use them.
#pragma once

#include "client/social/chat_window.h"
#include "client/social/fleet_window.h"
#include "client/social/notice_window.h"
#include "client/social/player_menu.h"
#include "client/social/pm_viewer.h"
#include "client/social/report_form.h"
#include "client/social/report_inbox.h"

namespace saltmere {

struct SocialWindows {
  explicit SocialWindows(Session& session) : session(session) {}

  Session& session;
  ReportInbox reports{session};
  ReportForm reportForm{session};
  PlayerMenu playerMenu{session, reportForm};
  PmViewer pmViewer{session};
  ChatWindow chat{session, playerMenu};
  NoticeWindow notice{session};
  FleetWindow fleet{session};
};

}  // namespace saltmere

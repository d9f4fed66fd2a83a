// The admin panel with its own pages, as the game screen owns it. The economy editor adds further ones.
#pragma once

#include "client/admin/admin_panel.h"
#include "client/social/social_windows.h"

namespace saltmere {

struct AdminWindows {
  AdminWindows(Session& session, SocialWindows& social) : panel(session, social.reports) {}

  AdminPanel panel;
};

}  // namespace saltmere

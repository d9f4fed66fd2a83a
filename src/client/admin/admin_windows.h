// The admin panel with its own pages, as the game screen owns it. The economy editor adds further ones.
#pragma once

#include "client/admin/admin_panel.h"
#include "client/admin/allowance_page.h"
#include "client/admin/announce_page.h"
#include "client/admin/auctions_page.h"
#include "client/admin/chat_page.h"
#include "client/admin/designs_page.h"
#include "client/admin/events_page.h"
#include "client/admin/fields_page.h"
#include "client/admin/logbook_page.h"
#include "client/admin/player_strip.h"
#include "client/admin/players_page.h"
#include "client/admin/population_page.h"
#include "client/admin/pvp_page.h"
#include "client/admin/reports_page.h"
#include "client/admin/suspects_page.h"
#include "client/admin/towers_page.h"
#include "client/social/social_windows.h"

namespace saltmere {

// Owns the admin panel along with its pages and files each page under the mode that selects it.
// The panel is built from the session and the social windows' reports. The pages then take the
// panel, the session or parts of the social windows, according to what they work with. The session
// and the social windows are held by reference, so both must outlive this struct.
struct AdminWindows {
  AdminWindows(Session& session, SocialWindows& social) : session(session), social(social) {
    // By the time this body runs the members below are fully built, so the panel is handed
    // finished pages. A new page needs a member below and a line here that ties it to its mode.
    panel.Add(AdminMode::Players, players);
    panel.Add(AdminMode::Fields, fields);
    panel.Add(AdminMode::Designs, designs);
    panel.Add(AdminMode::Logbook, logbook);
    panel.Add(AdminMode::Suspects, suspects);
    panel.Add(AdminMode::Announce, announce);
    panel.Add(AdminMode::Chat, chat);
    panel.Add(AdminMode::Reports, reports);
    panel.Add(AdminMode::Allowance, allowance);
    panel.Add(AdminMode::Population, population);
    panel.Add(AdminMode::Events, events);
    panel.Add(AdminMode::Auctions, auctions);
    panel.Add(AdminMode::Towers, towers);
    panel.Add(AdminMode::Pvp, pvp);
  }

  Session& session;
  SocialWindows& social;
  // Members are built in the order they are declared. The panel therefore has to stay below the
  // two references it is made from and above the strip and the pages that take it.
  AdminPanel panel{session, social.reports};
  PlayerStrip strip{panel, social.playerMenu};
  PlayersPage players{panel};
  FieldsPage fields{panel};
  DesignsPage designs{panel};
  LogbookPage logbook{panel};
  SuspectsPage suspects{panel};
  AnnouncePage announce{session, social.notice.Board()};
  ChatPage chat{session, social.chat.log};
  ReportsPage reports{panel, social};
  AllowancePage allowance{panel};
  PopulationPage population{session};
  EventsPage events{session};
  AuctionsPage auctions{panel};
  TowersPage towers{panel};
  PvpPage pvp{session};
};

}  // namespace saltmere

// The economy editor with its pages, as the game screen owns it.
#pragma once

#include "client/ecoedit/admirals_page.h"
#include "client/ecoedit/ap_events_page.h"
#include "client/ecoedit/coupons_page.h"
#include "client/ecoedit/damage_page.h"
#include "client/ecoedit/event_npcs_page.h"
#include "client/ecoedit/fonts_page.h"
#include "client/ecoedit/loot_page.h"
#include "client/ecoedit/lottery_page.h"
#include "client/ecoedit/market_page.h"
#include "client/ecoedit/names_page.h"
#include "client/ecoedit/toast_page.h"

namespace saltmere {

// Builds the one editor, the helpers that pages share and the pages themselves. Members are
// constructed in the order of declaration, so the editor must stay first: everything after it is
// initialised from it.
struct EconomyWindows {
  explicit EconomyWindows(AdminPanel& panel) : editor(panel) {}

  EconomyEditor editor;
  RewardTables tables{editor};
  EventStatuses eventStatuses{editor.session};

  MarketPricesPage market{editor};
  LootPage loot{editor, tables};
  LotteryPage lottery{editor, tables};
  AdmiralsPage admirals{editor, tables};
  CouponsPage coupons{editor, tables};
  DamagePage damage{editor};
  // One page class serves both event modes. It is given the tables, the damage page and the
  // statuses, so those must stay declared above it.
  EventNpcsPage eventNpcs{editor, AdminMode::EventNpcs, {tables, damage, eventStatuses}};
  EventNpcsPage eventMonsters{editor, AdminMode::EventMonsters, {tables, damage, eventStatuses}};
  NamesPage names{editor};
  ApEventsPage apEvents{editor};
  FontsPage fonts{editor};
  ToastPage toast{editor};
};

}  // namespace saltmere

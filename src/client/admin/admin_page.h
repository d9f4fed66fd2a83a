// One page of the admin panel.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

// In the order of the sidebar.
enum class AdminMode {
  Players,
  Fields,
  Designs,
  Logbook,
  Suspects,
  Announce,
  Chat,
  Reports,
  Allowance,
  Population,
  Events,
  Auctions,
  Towers,
  Pvp,
  Market,
  Loot,
  Lottery,
  Admirals,
  Coupons,
  Damage,
  EventNpcs,
  EventMonsters,
  Names,
  ApEvents,
  Fonts,
  Toast,
};

inline constexpr int AdminModeCount = static_cast<int>(AdminMode::Toast) + 1;

class AdminPage {
 public:
  // Of the window's height under a page; the status line shows there.
  static constexpr float FooterHeight = 52;
  // How often an open page asks again for what it shows.
  static constexpr double RefreshSeconds = 3;

  virtual ~AdminPage() = default;

  // At each click on its entry in the sidebar.
  virtual void OnChosen() {}
  virtual void Draw(const Rect& area) = 0;
  // A page that puts buttons into the footer has the status line shown above them.
  virtual bool UsesFooter() const { return false; }
};

}  // namespace saltmere

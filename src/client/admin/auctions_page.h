// Ending the auctions ahead of their time, and the loaded player's stalls.
#pragma once

#include "client/admin/admin_page.h"
#include "client/ui/asking.h"
#include "game/admin/protocol.h"
#include "game/admin/stall_list.h"

namespace saltmere {

class AdminPanel;

class AuctionsPage final : public AdminPage {
 public:
  explicit AuctionsPage(AdminPanel& panel);

  void Draw(const Rect& area) override;

 private:
  // Gives the y at which they end.
  float DrawStalls(Rect row, int sellerId);

  AdminPanel& panel;
  StallList adminStalls;
  int adminStallsFor = 0;
  Asking pace{RefreshSeconds, CmdAdminStalls.bounds.pace};
};

}  // namespace saltmere

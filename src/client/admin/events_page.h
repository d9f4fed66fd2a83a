// Today's lottery, which the ADMIN may draw at once.
#pragma once

#include <string>

#include "client/admin/admin_page.h"
#include "client/ui/asking.h"
#include "game/admin/protocol.h"

namespace saltmere {

class Session;

class EventsPage final : public AdminPage {
 public:
  explicit EventsPage(Session& session);

  // Choosing the page makes the next request due at once, so the reader does not sit out the rest
  // of the refresh interval with old text.
  void OnChosen() override { pace.MakeDue(); }
  void Draw(const Rect& area) override;

 private:
  void DrawOffer(const Rect& row);
  void DrawConfirmation(const Rect& row);

  Session& session;
  // Stands in the page until other text replaces it.
  std::string adminEventInfo = "yükleniyor...";
  Asking pace{RefreshSeconds, CmdAdminEventInfo.bounds.pace};
  bool adminDrawAsk = false;
};

}  // namespace saltmere

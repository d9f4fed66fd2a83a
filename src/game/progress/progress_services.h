// The rules of this floor, as the server owns them. The host ticks the ranking each frame.
#pragma once

#include "game/progress/email_change.h"
#include "game/progress/ranking_store.h"

namespace saltmere {

struct ProgressServices {
  ProgressServices(ServerContext& server, Mailer& mailer);

  RankingStore ranking;
  EmailChange emailChange;
};

}  // namespace saltmere

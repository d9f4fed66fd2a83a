/*
 * Builds the ranking and the e-mail change as members, then registers the handlers of the services
 * that need no object.
 */
#include "game/progress/progress_services.h"

#include "game/progress/fitting.h"
#include "game/progress/quests.h"
#include "game/progress/renaming.h"
#include "game/progress/spy.h"

namespace saltmere {

ProgressServices::ProgressServices(ServerContext& server, Mailer& mailer)
    : ranking(server), emailChange(server, mailer) {
  ServeQuests(server);
  ServeSpy(server);
  ServeFitting(server);
  ServeRenaming(server);
}

}  // namespace saltmere

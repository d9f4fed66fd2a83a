/*
 * Builds the chat services around one ChatStore and ties them to the server's events: a joining
 * ship loses its mute, a welcomed one is sent the current chat state, and rekeyed or deleted
 * accounts are passed on to the store.
 */
#include "game/social/chat_services.h"

#include "game/ship/ship_combat.h"
#include "game/ship/ship_events.h"

namespace saltmere {

// The lines member keeps references to store and translator, so they must stay declared before it.
// The handlers hold this, so the object must not move.
ChatServices::ChatServices(ServerContext& server, const TranslatorOptions& options)
    : store(server.saves, server.clock),
      translator(server.saves, server.clock, options),
      lines(server, store, translator),
      moderation(server, store),
      notices(server),
      announcement(server) {
  server.events.joined.Connect([this](ShipCombat& ship) { store.Muted.erase(ship.playerId); });
  server.events.welcomed.Connect([this](ShipCombat& ship) { SendChatWelcome(ship); });
  server.events.accountRekeyed.Connect([this](int oldId, int newId) { store.Rekey(oldId, newId); });
  server.events.accountDeleted.Connect([this](int id) { store.Forget(id); });
}

void ChatServices::SendChatWelcome(ShipCombat& ship) {
  lines.ServerSendChatSettings(ship);
  lines.ServerSendChatHistory(ship);
  moderation.ServerSendReports(ship);
  notices.TargetNoticeBoard(ship);
  announcement.SendRunning(ship);
}

}  // namespace saltmere

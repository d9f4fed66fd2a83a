// Players' reports, and what moderators do about them: kicks from the chat, bans, and reading private lines.
#pragma once

#include <string>

#include "game/ship/server_context.h"
#include "platform/core/date.h"
#include "platform/core/save_folder.h"
#include "platform/core/signal.h"

namespace saltmere {

class ChatStore;
class Connection;
class ShipCombat;
struct PlayerAccount;

// Ends the connection once its player has had the time to read why, whatever becomes of the one who asked.
void KickLater(ServerContext& server, Connection& connection);

class Moderation {
 public:
  Moderation(ServerContext& server, ChatStore& store);

  // From an hour to a year.
  static int ClampBanHours(int hours);
  // Saves the ban, and tells and disconnects the player. A ship that the autopilot sails alone sails on.
  void Ban(PlayerAccount& account, int hours, const std::string& by, SaveFolder::Outcome outcome = {});
  // Lifts the ban, the chat ban and the kick from the chat.
  void Unban(PlayerAccount& account, SaveFolder::Outcome outcome = {});

  // Marks a report read or deletes it, and sends every moderator the new list. What a sub-administrator
  // deletes, the administrator still sees.
  void HandleReport(const ShipCombat& moderator, int reportId, bool remove);
  // Sends nothing to an ordinary player.
  void ServerSendReports(ShipCombat& viewer) const;

  // The moderator has given this account a chat ban or lifted its bans; a panel that shows it is out of date.
  Signal<ShipCombat&, int> bansChanged;

 private:
  Refusal Report(ShipCombat& reporter, const std::string& targetName, int targetId, const std::string& reason,
                 const std::string& quoteText, const std::string& quoteTime);
  std::string ReportsJsonFor(const ShipCombat& viewer) const;

  Refusal MutePlayer(ShipCombat& moderator, int id);
  Refusal BanPlayer(ShipCombat& moderator, int id, int hours);
  Refusal ChatBanPlayer(ShipCombat& moderator, int id, int hours);
  void UnbanPlayer(ShipCombat& moderator, int id);

  void SendPartners(ShipCombat& moderator, int id) const;
  void SendConversation(ShipCombat& moderator, int id, int partnerId) const;

  // By its id when that is above 0, else by its name.
  PlayerAccount* FindAccount(const std::string& name, int id) const;
  Ticks BanEnd(int hours) const;
  void Tell(const PlayerAccount& account, const std::string& toast) const;

  ServerContext& server;
  ChatStore& store;
};

}  // namespace saltmere

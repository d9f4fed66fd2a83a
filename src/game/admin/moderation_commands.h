// Announcements, the handling of reports, and the bot watch's list of suspects.
#pragma once

#include <string>

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;
struct ChatServices;

class ModerationCommands {
 public:
  ModerationCommands(ServerContext& server, ChatServices& chat);

 private:
  void AnnounceInChat(ShipCombat& admin, const std::string& typed, const std::string& name, int nameColor,
                      int textColor);
  void AnnounceOnScreen(ShipCombat& admin, const std::string& typed, int seconds);
  void SendSuspects(ShipCombat& admin) const;
  void ClearSuspect(ShipCombat& admin, int id);

  ServerContext& server;
  ChatServices& chat;
};

}  // namespace saltmere

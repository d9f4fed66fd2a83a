// The text that stands on top of every player's screen for a while.
#pragma once

#include <string>

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;

class ScreenAnnouncement {
 public:
  static constexpr int MaxSeconds = 86'400;

  explicit ScreenAnnouncement(ServerContext& server) : server(server) {}

  // Lasts a day at most. No seconds at all remove the running one.
  void Announce(const std::string& text, int seconds);
  // For a player who joins while it runs.
  void SendRunning(ShipCombat& reader) const;

 private:
  ServerContext& server;
  std::string announceText;
  double announceEnd = 0;
};

}  // namespace saltmere

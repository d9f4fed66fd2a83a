// Limits how fast a connection may send commands, and throws out one that keeps flooding.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class Connection;

class ServerGuard {
 public:
  static constexpr float Burst = 60;
  static constexpr float PerSecond = 30;
  static constexpr int KickDrops = 400;

  explicit ServerGuard(ServerContext& server);

 private:
  struct Bucket;

  bool Handle(Connection& connection);
  void CountDrop(Connection& connection, Bucket& bucket);

  ServerContext& server;
};

}  // namespace saltmere

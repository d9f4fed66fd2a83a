// "status.json": who is at sea and how the server is doing, for the operator and the operator's scripts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ship/server_context.h"
#include "platform/core/clock.h"
#include "platform/core/record.h"
#include "platform/core/refusal.h"

namespace saltmere {

struct ServerStatus {
  struct PlayerRow {
    int id = 0;
    std::string name;
    std::string map;
    std::string ip;
    bool autopilot = false;
    bool offline = false;
    int hp = 0;
    int maxHp = 0;
    bool admin = false;
    std::string fleet;

    RECORD_FIELDS(id, name, map, ip, autopilot, offline, hp, maxHp, admin, fleet);
  };

  std::string time;
  std::string started;
  int version = 0;
  int online = 0;
  int autopilotOffline = 0;
  int accounts = 0;
  bool chatClosed = false;
  float fps = 0;
  std::vector<PlayerRow> players;

  RECORD_FIELDS(time, started, version, online, autopilotOffline, accounts, chatClosed, fps, players);
};

// It has a thread of its own: the saves of a frame land together or not at all, and a folder that the
// operator has made unwritable must not hold up anyone's account.
class StatusFile {
 public:
  StatusFile(ServerContext& server, std::string folder);
  // Waits for the last write.
  ~StatusFile();

  void Tick();

 private:
  static constexpr double Period = 5;
  struct Writer;

  void CountFrame();
  void Tell(const Refusal& failure);
  ServerStatus Gather() const;

  ServerContext& server;
  const std::string folder;
  const std::string path;
  const std::string startedAt;
  const int version;
  std::unique_ptr<Writer> writer;
  Interval writes{Period};
  int frames = 0;
  double fpsT0 = 0;
  double fps = 0;
  bool failing = false;
};

}  // namespace saltmere

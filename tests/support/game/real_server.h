// The program itself, running as a headless server on loopback, and clients that reach it over TLS.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/account/login_client.h"
#include "game/account/player_account.h"
#include "game/ship/ship_combat.h"
#include "platform/net/net_client.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace saltmere {

class RealServer {
 public:
  // Of the accounts that WriteAccount makes, and the ADMIN's initial one.
  static constexpr const char* Password = "yelken";

  // Waits until it listens, on a free port; throws when it does not, with what it printed. `flags` come
  // after those it always has. A `descriptorLimit` above 0 is the server's limit of open descriptors, as an
  // operator's unit may set it; `environment` adds to its environment, as ChildProcess's does.
  explicit RealServer(const TempDir& saves, const std::vector<std::string>& flags = {},
                      int descriptorLimit = 0, std::vector<std::string> environment = {});

  static std::string Program();

  ChildProcess process;
  int port = 0;
  std::string fingerprint;
};

// A record with the starter holdings, named "Kaptan" and its id.
PlayerAccount NewAccount(int id);
// As the server writes it.
void WriteAccount(const TempDir& saves, const PlayerAccount& account);

class RemotePlayer {
 public:
  // Each `seat` calls from an address of its own.
  RemotePlayer(const RealServer& server, const GameData& data, const std::string& name, int seat);

  void Frame();
  // Null until it has arrived.
  const ShipCombat* Ship() const;
  bool Gone() const { return net.GetStatus() == Link::Status::Closed; }

  SystemTime time;
  FrameClock clock{time};
  LoginClient login;
  size_t bytesReceived = 0;
  NetClient net;
};

}  // namespace saltmere

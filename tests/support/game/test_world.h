// A real server and scripted clients in one process, on a fake clock, joined through the wire.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/account/player_account.h"
#include "game/host/game_server.h"
#include "game/ship/ships.h"
#include "platform/net/net_server.h"
#include "support/game/test_client.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace saltmere {

using namespace std::chrono_literals;

struct WorldOptions {
  // Otherwise there is no land.
  bool shippedMaps = false;
  bool populate = false;
  DateTime utc{2026, 3, 1, 12};
  uint64_t seed = 1;
  // Vouches for the servers that this one calls.
  std::string caFile;
  // Stands in for the translation services.
  std::string translateOrigin;
  // Writes the files that the first start shall find.
  std::function<void(const TempDir&)> prepare;
};

class TestWorld {
 public:
  using Seconds = std::chrono::duration<double>;

  // Of every account that the world opens, and the ADMIN's initial one.
  static constexpr const char* Password = "yelken";

  explicit TestWorld(WorldOptions options = {});
  ~TestWorld();

  // Logs in, opening the account if there is none, and runs until the welcome has arrived.
  TestClient& Join(const std::string& name);
  TestClient& JoinAdmin() { return Join("ADMIN"); }
  TestClient& JoinSubAdmin(const std::string& name);
  // Only begins the login, so that a test can record its first calls or see it refused.
  TestClient& Connect(const std::string& name, const std::string& password = Password);
  // Asks for an account operation as the host's own client, which needs no proof of work, and runs until
  // the answer has come, its mail sent.
  TestClient& Ask(const AccountOpRequest& request);
  // The client's end of a new connection, each from another address.
  std::unique_ptr<Link> OpenLink();

  // The server's record, opened if there is none.
  PlayerAccount& Account(const std::string& name);
  // What the account's file holds.
  PlayerAccount SavedAccount(int id) const;

  // One frame: what the clients sent is handled, its saves land, and its answers arrive.
  void Step();
  void Run(Seconds duration);
  // Stops early, and answers yes, when the condition comes true.
  bool RunUntil(const std::function<bool()>& done, Seconds limit = 60s);
  // Jumps ahead in a single frame.
  void Skip(Seconds duration);
  void SkipTo(const DateTime& utc);

  // Both end every connection. A crash loses whatever no frame has saved.
  void Restart();
  void CrashAndRestart();

  GameServer& Server() { return *server; }
  ServerContext& Context() { return server->Context(); }

  LogCapture log;
  TempDir dir;
  FakeTime time;
  // After each frame, for clients that run frames of their own.
  Signal<> stepped;

 private:
  void Start();
  void Frame(double seconds);

  WorldOptions options;
  std::unique_ptr<GameServer> server;
  std::vector<std::unique_ptr<TestClient>> clients;
  int linkCount = 0;
};

// Puts a ship at a point of a map, counted from the map's centre.
void Place(ShipCombat& ship, int map, float x = 0, float z = 0);

}  // namespace saltmere

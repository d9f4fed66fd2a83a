// A server on a save folder of its own, for the benchmarks.
#pragma once

#include <filesystem>
#include <functional>

#include "game/account/account_services.h"
#include "game/host/game_server.h"
#include "game/world/map_data.h"
#include "platform/core/files.h"

namespace saltmere {

class FreshWorld {
 public:
  static constexpr double FrameSeconds = 1.0 / GameServer::ServerTickRate;

  // `prepare` writes the files that the server shall find.
  explicit FreshWorld(const std::function<void(const SaveFolder&)>& prepare = {})
      : folder(std::filesystem::temp_directory_path() / "saltmere-bench-XXXXXX") {
    std::string failure = "no temporary folder";
    auto saves = mkdtemp(folder.data()) ? SaveFolder::Open(folder, failure) : nullptr;
    if (!saves) throw std::runtime_error(failure);
    if (prepare) prepare(*saves);
    server.emplace(time, std::move(saves), MapData::Load(AssetPath("")), ServerOptions(), AccountOptions());
  }
  ~FreshWorld() {
    server.reset();
    std::filesystem::remove_all(folder);
  }

  GameServer& Server() { return *server; }
  void Frame() {
    time.Advance(FrameSeconds);
    server->Frame();
  }

 private:
  std::string folder;
  FakeTime time{ToTicks({2026, 3, 1, 12, 30})};
  std::optional<GameServer> server;
};

}  // namespace saltmere

// The default world without a player. It may cost 3 % of a core and 80 MiB, and must start within a second.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "game/account/account_services.h"
#include "game/host/game_server.h"
#include "game/world/map_data.h"
#include "platform/core/files.h"

namespace saltmere {
namespace {

constexpr double FrameSeconds = 1.0 / GameServer::ServerTickRate;
constexpr int TenMinutes = 600 * GameServer::ServerTickRate;

// A server on a save folder of its own.
class FreshWorld {
 public:
  FreshWorld() : folder(std::filesystem::temp_directory_path() / "saltmere-bench-XXXXXX") {
    std::string failure = "no temporary folder";
    auto saves = mkdtemp(folder.data()) ? SaveFolder::Open(folder, failure) : nullptr;
    if (!saves) throw std::runtime_error(failure);
    server.emplace(time, std::move(saves), MapData::Load(AssetPath("")), ServerOptions(), AccountOptions());
  }
  ~FreshWorld() {
    server.reset();
    std::filesystem::remove_all(folder);
  }

  void Frame() {
    time.Advance(FrameSeconds);
    server->Frame();
  }

 private:
  std::string folder;
  FakeTime time{ToTicks({2026, 3, 1, 12, 30})};
  std::optional<GameServer> server;
};

void StartWorld(benchmark::State& state) {
  while (state.KeepRunning()) FreshWorld().Frame();
}
BENCHMARK(StartWorld)->Iterations(3)->Unit(benchmark::kMillisecond);

void IdleFrame(benchmark::State& state) {
  FreshWorld world;
  const std::clock_t began = std::clock();
  while (state.KeepRunning()) world.Frame();
  const double busy = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
  state.counters["core_percent"] = 100 * busy / (TenMinutes * FrameSeconds);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(IdleFrame)->Iterations(TenMinutes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace saltmere

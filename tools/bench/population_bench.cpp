// The default world without a player. It may cost 3 % of a core and 80 MiB, and must start within a second.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "fresh_world.h"

namespace saltmere {
namespace {

constexpr int TenMinutes = 600 * GameServer::ServerTickRate;

void StartWorld(benchmark::State& state) {
  while (state.KeepRunning()) FreshWorld().Frame();
}
BENCHMARK(StartWorld)->Iterations(3)->Unit(benchmark::kMillisecond);

void IdleFrame(benchmark::State& state) {
  FreshWorld world;
  const std::clock_t began = std::clock();
  while (state.KeepRunning()) world.Frame();
  const double busy = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
  state.counters["core_percent"] = 100 * busy / (TenMinutes * FreshWorld::FrameSeconds);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(IdleFrame)->Iterations(TenMinutes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace saltmere

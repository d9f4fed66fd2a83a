// What a frame of a full server's links costs it: idle, and with a message to each player.
#include <benchmark/benchmark.h>

#include "tls_crowd.h"

namespace saltmere {
namespace {

constexpr size_t Players = 2000;
constexpr int Frames = 60;

// The argument is the number of bytes that each player is sent.
void ServerFrame(benchmark::State& state) {
  static TlsCrowd crowd(Players);
  const std::string message(state.range(0), 'x');
  while (state.KeepRunning()) {
    crowd.listener->Poll();
    for (const auto& link : crowd.links) {
      link->Receive(crowd.bytes);
      link->Send(message);
    }
  }
}
BENCHMARK(ServerFrame)->Arg(0)->Arg(300)->Iterations(Frames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace saltmere

// What a frame of a full server's links costs it: idle, and with a message to each player.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "platform/net/tls_link.h"

namespace saltmere {
namespace {

constexpr size_t Players = 2000;
constexpr size_t JoiningAtOnce = 100;
constexpr int Frames = 60;

struct Crowd {
  Crowd() {
    const ServerKeys keys = ServerKeys::Generate();
    std::string failure;
    listener = ListenTls("127.0.0.1", 0, keys, failure);
    if (!listener) throw std::runtime_error(failure);
    while (links.size() < Players) {
      const size_t first = clients.size();
      while (clients.size() < first + JoiningAtOnce) {
        clients.push_back(ConnectTls("127.0.0.1", listener->Port(), keys.fingerprint));
      }
      while (links.size() < clients.size()) Admit(first);
    }
  }

  void Admit(size_t firstClient) {
    listener->Poll();
    while (auto link = listener->Accept()) links.push_back(std::move(link));
    for (size_t i = firstClient; i < clients.size(); ++i) {
      clients[i]->Receive(bytes);
      if (clients[i]->Failure()) throw std::runtime_error(*clients[i]->Failure());
    }
  }

  std::unique_ptr<TlsListener> listener;
  std::vector<std::unique_ptr<Link>> links;
  std::vector<std::unique_ptr<TlsLink>> clients;
  std::string bytes;
};

// The argument is the number of bytes that each player is sent.
void ServerFrame(benchmark::State& state) {
  static Crowd crowd;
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

// What the login limits cost the frame while they remember and forget many addresses: one plain connect from
// each /64 of two /48s, 131,072 lines, at the pace of one process, and then a connection when the keys have
// long gone quiet, 300 s after the first. Each frame is timed with the accepts that it judged, on the real
// server and a fake clock, so that the frames stand in the order that the server would run them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "fresh_world.h"
#include "game/account/login_limits.h"
#include "platform/core/format.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

constexpr int Blocks = 2;
constexpr int LinesInABlock = 65'536;
constexpr int Lines = Blocks * LinesInABlock;
// 65,536 connects in 5 s, as from one process.
constexpr int ConnectsPerFrame = LinesInABlock / (5 * GameServer::ServerTickRate);
// Past 300 s by a second, so that what waits for 300 s is surely due.
constexpr double ConnectionAt = 301;
constexpr double WatchedUntil = ConnectionAt + 60;
// The frames before a frame, with which it is compared.
constexpr int Around = 30;
// A slice that holds every key, as the forgetting was before.
constexpr int AllAtOnce = 1 << 30;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Connects that are judged in the next frame, as the accept thread hands them over with their keys, and gone
// by then: as much as a flood of plain connects, reset by their peers, asks of the game.
class PlainConnects final : public Listener {
 public:
  void Queue(std::string address) {
    AddressKeys keys = KeysOf(address);
    waiting.push_back({std::move(address), std::move(keys)});
  }

  void Poll() override {
    for (const auto& [address, keys] : waiting) gate(address, keys, {1, 1});
    waiting.clear();
  }
  std::unique_ptr<Link> Accept() override { return nullptr; }
  void SetAdmission(AdmissionGate wanted) override { gate = std::move(wanted); }

 private:
  AdmissionGate gate;
  std::vector<std::pair<std::string, AddressKeys>> waiting;
};

std::string LineOf(int connect) {
  return fmt::format("2001:db8:{:x}:{:x}::1", 0x100 + connect / LinesInABlock, connect % LinesInABlock);
}

// Frames [from, to) of a run.
std::vector<double> Part(const std::vector<double>& frames, size_t from, size_t to) {
  return {frames.begin() + static_cast<std::ptrdiff_t>(from),
          frames.begin() + static_cast<std::ptrdiff_t>(to)};
}

double Median(std::vector<double> frames) {
  std::nth_element(frames.begin(), frames.begin() + std::ssize(frames) / 2, frames.end());
  return frames[frames.size() / 2];
}

double Longest(const std::vector<double>& frames) { return *std::max_element(frames.begin(), frames.end()); }

void ConnectsFromTwoBlocks(benchmark::State& state) {
  for (auto _ : state) {
    FreshWorld world;
    auto listener = std::make_unique<PlainConnects>();
    PlainConnects& connects = *listener;
    world.Server().Context().net.Listen(std::move(listener));
    std::vector<double> frames;
    int next = 0;
    const auto frame = [&](int count) {
      for (int i = 0; i < count; ++i) connects.Queue(LineOf(next++));
      const Clock::time_point start = Clock::now();
      world.Frame();
      frames.push_back(MillisecondsSince(start));
    };
    // Settled first, so that the first frames' loading is not counted.
    for (int i = 0; i < Around; ++i) frame(0);
    const size_t flood = frames.size();
    while (next < Lines) frame(std::min(ConnectsPerFrame, Lines - next));
    const size_t quiet = frames.size();
    const auto frameAt = [&](double seconds) {
      return flood + static_cast<size_t>(seconds * GameServer::ServerTickRate);
    };
    while (frames.size() < frameAt(ConnectionAt)) frame(0);
    const size_t connection = frames.size();
    frame(1);
    while (frames.size() < frameAt(WatchedUntil)) frame(0);

    // After the flood, each frame against the longest of the frames before it.
    double worstRatio = 0;
    for (size_t each = quiet + Around; each < frames.size(); ++each)
      worstRatio = std::max(worstRatio, frames[each] / Longest(Part(frames, each - Around, each)));
    const std::vector<double> after = Part(frames, quiet, frames.size());
    state.counters["flood longest ms"] = Longest(Part(frames, flood, quiet));
    state.counters["flood median ms"] = Median(Part(frames, flood, quiet));
    state.counters["after longest ms"] = Longest(after);
    state.counters["after median ms"] = Median(after);
    state.counters["connection frame ms"] = frames[connection];
    state.counters["longest of 30 before it ms"] = Longest(Part(frames, connection - Around, connection));
    state.counters["worst against 30 before"] = worstRatio;
  }
}
BENCHMARK(ConnectsFromTwoBlocks)->Iterations(1)->Unit(benchmark::kSecond);

// The limits alone, as the frame asks them: the same flood, with each frame's forgetting after its accepts,
// and then, a minute on, the forgetting of every key, in slices, or all at once as before. The longest and
// the median are of all the runs' frames.
void ForgettingTheFlood(benchmark::State& state) {
  const bool sliced = state.range(0) != 0;
  // The accept thread reads the keys, not the frame.
  std::vector<std::pair<std::string, AddressKeys>> flood;
  for (int each = 0; each < Lines; ++each) flood.emplace_back(LineOf(each), KeysOf(LineOf(each)));
  std::vector<double> arrivals;
  std::vector<double> steps;
  int keys = 0;
  int frames = 0;
  for (auto _ : state) {
    FakeTime time(ToTicks({2026, 3, 1, 12, 30}));
    FrameClock clock(time);
    LoginLimits limits(clock, sliced ? LoginLimits::QuietKeysPerFrame : AllAtOnce);
    const auto frame = [&] {
      time.Advance(1.0 / GameServer::ServerTickRate);
      clock.BeginFrame();
    };
    for (int next = 0; next < Lines; frame()) {
      const Clock::time_point start = Clock::now();
      for (const int end = std::min(next + ConnectsPerFrame, Lines); next < end; ++next)
        limits.NewConnection(flood[next].first, flood[next].second, {1, 1});
      limits.PruneSecurityMaps();
      arrivals.push_back(MillisecondsSince(start));
    }
    keys = limits.KeyCount();
    time.Advance(60);
    for (frames = 0; limits.KeyCount() > 0; ++frames) {
      frame();
      const Clock::time_point start = Clock::now();
      limits.PruneSecurityMaps();
      steps.push_back(MillisecondsSince(start));
    }
  }
  state.counters["keys"] = keys;
  state.counters["arrivals longest ms"] = Longest(arrivals);
  state.counters["arrivals median ms"] = Median(arrivals);
  state.counters["forgetting frames"] = frames;
  state.counters["forgetting longest ms"] = Longest(steps);
  state.counters["forgetting median ms"] = Median(steps);
}
BENCHMARK(ForgettingTheFlood)
    ->ArgName("sliced")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace saltmere

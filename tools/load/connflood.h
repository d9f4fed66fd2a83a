// A flood of plain TCP connects from many addresses, for load.cpp's `connflood` mode: 1,000 IPv4 addresses
// and, as root, 1,000 IPv6 lines, each of which connects far more often than its limits let in, and resets
// each connection as soon as it is open, as fast as three threads can; and what that costs the server's
// frames and the logins of a player from another address, measured against the same without it.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "load/common.h"
#include "load/line.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere {

// What a login may lose to the flood, at the median and at the longest, and the least pace of connects that
// makes it a flood of many addresses at all.
constexpr double FloodMedianRoom = 0.1;
constexpr double FloodLongestLogin = 1;
constexpr double FloodLeastConnects = 30'000;
constexpr double ConnFloodWindow = AbuseWindow;

class ConnFlood {
 public:
  static constexpr int Addresses = 1'000;
  // The IPv6 lines, four to a /48 so that each line meets its own rate, which the /48's, sixteen times as
  // high, leaves to it; a block that the run routes to loopback as root.
  static constexpr const char* LinesBlock = "fd5a:17e0::/32";
  static constexpr int LinesInABlock = 4;
  static constexpr int Threads = 3;
  // Connects under way at once on each thread: one that the server's queue dropped is tried again by the
  // kernel only a second later, and the others go on meanwhile.
  static constexpr int InFlight = 64;
  static constexpr int PollMilliseconds = 10;

  static std::string IPv4(int index) { return fmt::format("127.20.{}.{}", index / 250, index % 250 + 1); }
  static std::string IPv6(int index) {
    return fmt::format("fd5a:17e0:{:x}:{:x}::1", index / LinesInABlock, index % LinesInABlock);
  }

  // From the IPv4 addresses, and from the IPv6 lines too when `lines`.
  ConnFlood(int port, bool lines) {
    for (int i = 0; i < Addresses; ++i) {
      from.push_back(IPv4(i));
      if (lines) from.push_back(IPv6(i));
    }
    for (int t = 0; t < Threads; ++t)
      threads.emplace_back([this, port, t](const std::stop_token& stop) { Flood(stop, port, t); });
  }
  ConnFlood(const ConnFlood&) = delete;

  int AddressCount() const { return Count(from); }
  // Those that were open before their reset, by either end.
  int64_t Connects() const { return connects; }

 private:
  // A reset frees both ends at once: no port of an address waits out a close.
  static void Reset(int descriptor) {
    const linger reset{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(descriptor);
  }

  // Each thread calls from every third address in turn.
  void Flood(const std::stop_token& stop, int port, int first) {
    std::vector<pollfd> dials(InFlight, pollfd{-1, POLLOUT, 0});
    size_t next = static_cast<size_t>(first);
    while (!stop.stop_requested()) {
      for (pollfd& dial : dials) {
        if (dial.fd >= 0) continue;
        dial.fd = DialFrom(from[next], port);
        next = (next + Threads) % from.size();
      }
      poll(dials.data(), dials.size(), PollMilliseconds);
      int64_t opened = 0;
      for (pollfd& dial : dials) {
        if (dial.fd < 0 || dial.revents == 0) continue;
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(dial.fd, SOL_SOCKET, SO_ERROR, &error, &size);
        // The server may have reset it already at its accept.
        opened += (dial.revents & POLLOUT) && (error == 0 || error == ECONNRESET);
        Reset(std::exchange(dial.fd, -1));
      }
      connects += opened;
    }
    for (const pollfd& dial : dials) {
      if (dial.fd >= 0) Reset(dial.fd);
    }
  }

  std::vector<std::string> from;
  std::atomic<int64_t> connects = 0;
  // Last, so that they stop before what they use goes.
  std::vector<std::jthread> threads;
};

// The connections that the kernel dropped because a listen queue was full, on this machine so far; none
// when its counters cannot be read. ListenDrops would count more: every SYN dropped on a listener, for
// whatever reason.
inline std::optional<int64_t> ListenOverflows() {
  const std::optional<std::string> netstat = ReadFile("/proc/net/netstat");
  if (!netstat) return std::nullopt;
  std::istringstream lines(*netstat);
  std::string names;
  std::string values;
  while (std::getline(lines, names) && std::getline(lines, values)) {
    if (!names.starts_with("TcpExt:")) continue;
    const std::vector<std::string> name = Split(names, ' ');
    const std::vector<std::string> value = Split(values, ' ');
    for (size_t i = 0; i < name.size() && i < value.size(); ++i) {
      if (name[i] != "ListenOverflows") continue;
      const std::optional<double> count = ParseDouble(value[i]);
      return count ? std::optional(static_cast<int64_t>(*count)) : std::nullopt;
    }
  }
  return std::nullopt;
}

// How long the server's main thread ran in the busiest whole second of a window, in ms, read from the
// kernel's account of its time on a core: what a frame's cost tells apart from a machine that is slow for
// everyone. Negative where the account cannot be read.
class BusiestSecond {
 public:
  explicit BusiestSecond(int pid)
      : path(fmt::format("/proc/{}/task/{}/schedstat", pid, pid)),
        thread([this](const std::stop_token& stop) { Run(stop); }) {}
  BusiestSecond(const BusiestSecond&) = delete;

  double Milliseconds() const { return longest; }

 private:
  static constexpr double NanosecondsPerMillisecond = 1e6;

  void Run(const std::stop_token& stop) {
    std::optional<double> last = Ran();
    std::mutex mutex;
    std::condition_variable_any tick;
    std::unique_lock lock(mutex);
    // Woken only by the stop.
    while (!tick.wait_for(lock, stop, std::chrono::seconds(1), [&] { return stop.stop_requested(); })) {
      const std::optional<double> ran = Ran();
      if (last && ran) longest = std::max(longest.load(), (*ran - *last) / NanosecondsPerMillisecond);
      last = ran;
    }
  }

  // Nanoseconds on a core so far.
  std::optional<double> Ran() const {
    const std::optional<std::string> text = ReadFile(path);
    return text ? ParseDouble(text->substr(0, text->find(' '))) : std::nullopt;
  }

  const std::string path;
  std::atomic<double> longest = -1;
  // Last, so that it stops before what it uses goes.
  std::jthread thread;
};

// A player logs in every second from an address of his own, first without the flood and then amid it, while
// the server counts its frames. Says whether the p99 frame amid it kept within a crowd's bound, every login
// amid it arrived, its median within its room of the one without and the longest within a second, while the
// flood kept its pace. `lines` says whether the IPv6 lines were routed to loopback.
inline bool MeasureConnFlood(RealServer& server, const Scenario& scenario, bool lines) {
  const GameData data;
  int seat = scenario.players;
  const double window = std::min(ConnFloodWindow, MeasuredSeconds());
  AskFrameTimes(server);
  double busiestWithout = -1;
  Logins quiet;
  {
    const BusiestSecond busiest(server.process.Pid());
    quiet = TimeLogins(server, data, seat, window, BetweenTimedLogins);
    busiestWithout = busiest.Milliseconds();
  }
  const std::string framesWithout = AskFrameTimes(server);
  fmt::print("without the flood: a player: {}; {}\n", quiet.Text(), framesWithout);

  const std::optional<int64_t> overflowsBefore = ListenOverflows();
  const SystemTime time;
  Logins amid;
  double connectsPerSecond = 0;
  int addresses = 0;
  double busiestWith = -1;
  {
    const BusiestSecond busiest(server.process.Pid());
    const ConnFlood flood(server.port, lines);
    addresses = flood.AddressCount();
    const double start = time.Seconds();
    amid = TimeLogins(server, data, seat, window, BetweenTimedLogins);
    connectsPerSecond = static_cast<double>(flood.Connects()) / (time.Seconds() - start);
    busiestWith = busiest.Milliseconds();
  }
  const std::string framesWith = AskFrameTimes(server);
  const std::optional<int64_t> overflowsAfter = ListenOverflows();
  const std::string dropped = overflowsBefore && overflowsAfter
                                  ? std::to_string(*overflowsAfter - *overflowsBefore)
                                  : std::string("unknown");
  fmt::print("amid the flood:    a player: {}; {}\n", amid.Text(), framesWith);

  const double p99Without = P99Of(framesWithout);
  const double p99With = P99Of(framesWith);
  const double median = amid.Median() * 1000;
  const double medianWithout = quiet.Median() * 1000;
  const double longest = amid.Longest() * 1000;
  fmt::print(
      "connflood from {} addresses{}: p99 {:.1f} ms with them against {:.1f} ms without; logins {} of {}, median "
      "{:.0f} ms against {:.0f} ms without, longest {:.0f} ms; connects {:.0f} a second, the kernel dropped {}; "
      "the main thread's busiest second {:.0f} ms against {:.0f} ms without\n",
      addresses, lines ? "" : " (IPv4 alone: routing the IPv6 lines to loopback needs root)", p99With,
      p99Without, amid.seconds.size(), amid.Tried(), median, medianWithout, longest, connectsPerSecond,
      dropped, busiestWith, busiestWithout);

  std::vector<std::string> failed;
  if (p99With < 0 || p99With > CrowdFrameBound(p99Without))
    failed.emplace_back("the p99 frame grew too much");
  if (amid.Tried() == 0 || amid.failed > 0) failed.emplace_back("not every login arrived");
  if (median > medianWithout + FloodMedianRoom * 1000) failed.emplace_back("the median login grew too much");
  if (longest > FloodLongestLogin * 1000) failed.emplace_back("a login took more than a second");
  if (connectsPerSecond < FloodLeastConnects) failed.emplace_back("the flood was too slow to prove anything");
  fmt::print("  {}\n", failed.empty() ? "holds" : "fails: " + Join(failed, "; "));
  return failed.empty();
}

}  // namespace saltmere

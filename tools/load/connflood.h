// One address that opens plain TCP connections to a server and resets each as soon as it is open, as fast as
// one thread can, for load.cpp's `connflood` mode; and what that costs the logins of a player from another
// address, measured against the same logins without it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "load/common.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere {

// What a login may lose to the flood, at the median and at the longest, and the least pace of connects that
// makes it a flood at all: more than a frame that took 128 connections could accept.
constexpr double FloodMedianRoom = 0.1;
constexpr double FloodLongestLogin = 1;
constexpr double FloodLeastConnects = 3'000;
constexpr double ConnFloodWindow = AbuseWindow;

class ConnFlood {
 public:
  static constexpr const char* From = "127.0.0.2";
  static constexpr const char* ServerAddress = "127.0.0.1";
  // Connects under way at once: one that the server's queue dropped is tried again by the kernel only a
  // second later, and the others go on meanwhile.
  static constexpr int InFlight = 64;
  static constexpr int PollMilliseconds = 10;

  explicit ConnFlood(int port) : thread([this, port](const std::stop_token& stop) { Flood(stop, port); }) {}
  ConnFlood(const ConnFlood&) = delete;

  // Those that were open before their reset.
  int64_t Connects() const { return connects; }

 private:
  static int Dial(int port) {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (descriptor < 0) return -1;
    // The port is chosen with the server's address, so that this one source has all of them.
    const int yes = 1;
    setsockopt(descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {inet_addr(From)}};
    bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    address = {.sin_family = AF_INET,
               .sin_port = htons(static_cast<uint16_t>(port)),
               .sin_addr = {inet_addr(ServerAddress)}};
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EINPROGRESS)
      return descriptor;
    close(descriptor);
    return -1;
  }

  // A reset frees both ends at once: no port of this one address waits out a close.
  static void Reset(int descriptor) {
    const linger reset{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(descriptor);
  }

  void Flood(const std::stop_token& stop, int port) {
    std::vector<pollfd> dials(InFlight, pollfd{-1, POLLOUT, 0});
    while (!stop.stop_requested()) {
      for (pollfd& dial : dials) {
        if (dial.fd < 0) dial.fd = Dial(port);
      }
      poll(dials.data(), dials.size(), PollMilliseconds);
      for (pollfd& dial : dials) {
        if (dial.fd < 0 || dial.revents == 0) continue;
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(dial.fd, SOL_SOCKET, SO_ERROR, &error, &size);
        connects += error == 0 && (dial.revents & POLLOUT);
        Reset(std::exchange(dial.fd, -1));
      }
    }
    for (const pollfd& dial : dials) {
      if (dial.fd >= 0) Reset(dial.fd);
    }
  }

  std::atomic<int64_t> connects = 0;
  // Last, so that it stops before what it counts goes.
  std::jthread thread;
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

// A player logs in every second from an address of his own, first without the flood and then amid it. Says
// whether every login amid it arrived, its median within its room of the one without and the longest within
// a second, while the flood kept its pace.
inline bool MeasureConnFlood(RealServer& server, const Scenario& scenario) {
  const GameData data;
  int seat = scenario.players;
  const double window = std::min(ConnFloodWindow, MeasuredSeconds());
  AskFrameTimes(server);
  const Logins quiet = TimeLogins(server, data, seat, window, BetweenTimedLogins);
  fmt::print("without the flood: a player: {}; {}\n", quiet.Text(), AskFrameTimes(server));

  const std::optional<int64_t> overflowsBefore = ListenOverflows();
  const SystemTime time;
  Logins amid;
  double connectsPerSecond = 0;
  {
    const ConnFlood flood(server.port);
    const double start = time.Seconds();
    amid = TimeLogins(server, data, seat, window, BetweenTimedLogins);
    connectsPerSecond = static_cast<double>(flood.Connects()) / (time.Seconds() - start);
  }
  const std::optional<int64_t> overflowsAfter = ListenOverflows();
  const std::string dropped = overflowsBefore && overflowsAfter
                                  ? std::to_string(*overflowsAfter - *overflowsBefore)
                                  : std::string("unknown");
  fmt::print("amid the flood:    a player: {}; {}\n", amid.Text(), AskFrameTimes(server));

  const double median = amid.Median() * 1000;
  const double medianWithout = quiet.Median() * 1000;
  const double longest = amid.Longest() * 1000;
  fmt::print(
      "connflood: logins {} of {}, median {:.0f} ms against {:.0f} ms without, longest {:.0f} ms; connects {:.0f} "
      "a second, the kernel dropped {}\n",
      amid.seconds.size(), amid.Tried(), median, medianWithout, longest, connectsPerSecond, dropped);

  std::vector<std::string> failed;
  if (amid.Tried() == 0 || amid.failed > 0) failed.emplace_back("not every login arrived");
  if (median > medianWithout + FloodMedianRoom * 1000) failed.emplace_back("the median login grew too much");
  if (longest > FloodLongestLogin * 1000) failed.emplace_back("a login took more than a second");
  if (connectsPerSecond < FloodLeastConnects) failed.emplace_back("the flood was too slow to prove anything");
  fmt::print("  {}\n", failed.empty() ? "holds" : "fails: " + Join(failed, "; "));
  return failed.empty();
}

}  // namespace saltmere

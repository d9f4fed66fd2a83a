// A flood of plain TCP connects from many addresses, for load.cpp's `connflood` mode: 1,000 IPv4 addresses
// and, as root, 1,000 IPv6 lines, each of which connects far more often than its limits let in, as fast as
// three threads can, in each of the shapes below in turn; then a wide one, from more lines than the accept
// side keeps apart; and what that costs the server's frames and the logins of a player from another
// address, measured against the same without it.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "load/common.h"
#include "load/line.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere {

// What a login may lose to the flood, at the median and at the longest, the least pace of connects that
// makes it a flood of many addresses at all, and the least logins amid it that tell anything.
constexpr double FloodMedianRoom = 0.1;
constexpr double FloodLongestLogin = 1;
// The same for the wide flood, whose lines are too many for the accept side to weigh each apart.
constexpr double WideFloodMedianRoom = 0.3;
constexpr double WideFloodLongestLogin = 2;
constexpr double FloodLeastConnects = 30'000;
constexpr int FloodLeastLogins = 30;
constexpr double ConnFloodWindow = AbuseWindow;
// Between two shapes, for what the last one left open to be closed by the server.
constexpr double ConnFloodSettleSeconds = 3;

// What each connect of a flood does once it is open.
enum class FloodShape {
  // Resets at once.
  ResetAtOnce,
  // Sends the first bytes of a TLS ClientHello, and resets.
  HelloReset,
  // Sends a few bytes that are no TLS, and closes.
  JunkClose,
  // Says nothing for a moment, and closes.
  SilentClose,
  // Says nothing and stays open until the server closes it.
  SilentOpen,
};

// The flood's usual lines: 1,000 IPv4 addresses and, as root, as many IPv6 /64s.
constexpr int FloodAddresses = 1'000;

struct FloodShapeRow {
  FloodShape shape;
  // Empty for the first, whose line keeps the form that it always had.
  std::string_view name;
  // Connects under way or held open at once on each thread: one that the server's queue dropped is tried
  // again by the kernel only a second later, and the others go on meanwhile; one held open takes its place
  // for as long.
  int inFlight;
  // Whether it must keep the pace of a flood for its run to prove anything: one held open until the server
  // closes it goes at the server's pace.
  bool paced;
  // Its IPv4 addresses and its IPv6 lines, four to a /48, and the connects a second that it aims at, or 0
  // for as fast as it goes.
  int ipv4 = FloodAddresses;
  int ipv6 = FloodAddresses;
  double aimed = 0;
  // It comes from more lines than the accept side weighs apart, and is judged by a wider room.
  bool wide = false;
};

inline constexpr std::array<FloodShapeRow, 6> FloodShapes{{
    {FloodShape::ResetAtOnce, "", 64, true},
    {FloodShape::HelloReset, "hello-reset", 64, true},
    {FloodShape::JunkClose, "junk-close", 64, true},
    {FloodShape::SilentClose, "silent-close", 1024, true},
    {FloodShape::SilentOpen, "silent-open", 1024, false},
    // 84,000 lines, past the 65,536 that each table of the accept side holds, each about once a second.
    {FloodShape::SilentClose, "wide", 1024, true, 64'000, 20'000, 80'000, true},
}};

// SALTMERE_CONNFLOOD, a comma-separated list of shapes (`reset-at-once` for the first), limits the run to
// those; all of them otherwise.
inline std::vector<FloodShapeRow> WantedFloodShapes() {
  const char* wanted = std::getenv("SALTMERE_CONNFLOOD");
  std::vector<FloodShapeRow> rows;
  for (const FloodShapeRow& row : FloodShapes) {
    const std::string name = row.name.empty() ? "reset-at-once" : std::string(row.name);
    if (wanted == nullptr || std::ranges::count(Split(wanted, ','), name) > 0) rows.push_back(row);
  }
  return rows;
}

class ConnFlood {
 public:
  // The IPv6 lines, four to a /48 so that each line meets its own rate, which the /48's, sixteen times as
  // high, leaves to it; a block that the run routes to loopback as root. The shapes but the wide one call
  // from one /32 of it.
  static constexpr const char* LinesBlock = "fd5a::/16";
  static constexpr int LinesInABlock = 4;
  static constexpr int Threads = 3;
  static constexpr int PollMilliseconds = 10;
  // How long a silent connect says nothing before it closes, and the most that any stays open.
  static constexpr double SilentSeconds = 0.02;
  static constexpr double LongestOpen = 30;
  // The start of a TLS record of a handshake and of its ClientHello, as a client sends them first.
  static constexpr std::string_view HelloStart{"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11};
  static constexpr std::string_view Junk{"HELO\n", 5};
  // Each shape calls from addresses of its own, so that no line comes to it over its rate already: a /16 of
  // IPv4, 64,000 addresses at most, and /48s as many as this.
  static constexpr int RoundStep = 0x2000;

  // The wide flood's addresses are spread as a botnet's are: IPv4 over the /16s of 127 from this one on, its
  // own, and its /48s over as many IPv6 /32s, each shared by a few, none of them the other shapes'.
  static constexpr int WideFirstBlock = 32;
  static constexpr int WideBlocks = 256 - WideFirstBlock;
  static constexpr int WideFirstIpv6Block = 0x2000;
  static constexpr int WideIpv6Blocks = 1'250;

  static std::string IPv4(int index, int round = 0) {
    return fmt::format("127.{}.{}.{}", 20 + round, index / 250, index % 250 + 1);
  }
  static std::string IPv6(int index, int round = 0) {
    return fmt::format("fd5a:17e0:{:x}:{:x}::1", round * RoundStep + index / LinesInABlock,
                       index % LinesInABlock);
  }
  static std::string WideIPv4(int index) {
    const int inBlock = index / WideBlocks;
    return fmt::format("127.{}.{}.{}", WideFirstBlock + index % WideBlocks, inBlock / 250, inBlock % 250 + 1);
  }
  static std::string WideIPv6(int index) {
    const int wide = index / LinesInABlock;
    return fmt::format("fd5a:{:x}:{:x}:{:x}::1", WideFirstIpv6Block + wide % WideIpv6Blocks,
                       wide / WideIpv6Blocks, index % LinesInABlock);
  }

  // From the IPv4 addresses, and from the IPv6 lines too when `lines`, one of each in turn while both last;
  // `round` picks the addresses.
  ConnFlood(int port, bool lines, const FloodShapeRow& shape = FloodShapes.front(), int round = 0)
      : shape(shape) {
    for (int i = 0; i < std::max(shape.ipv4, lines ? shape.ipv6 : 0); ++i) {
      if (i < shape.ipv4) from.push_back(shape.wide ? WideIPv4(i) : IPv4(i, round));
      if (lines && i < shape.ipv6) from.push_back(shape.wide ? WideIPv6(i) : IPv6(i, round));
    }
    for (int t = 0; t < Threads; ++t)
      threads.emplace_back([this, port, t](const std::stop_token& stop) { Flood(stop, port, t); });
  }
  ConnFlood(const ConnFlood&) = delete;

  int AddressCount() const { return Count(from); }
  // Those that were open before their end, by either end.
  int64_t Connects() const { return connects; }

 private:
  // A connect under way, or open and held until `due`.
  struct Dial {
    bool open = false;
    double due = 0;
  };

  // A reset frees both ends at once: no port of an address waits out a close.
  static void Reset(int descriptor) {
    const linger reset{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(descriptor);
  }

  static void Send(int descriptor, std::string_view bytes) {
    [[maybe_unused]] const ssize_t sent = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }

  // Says whether it is still held: once open, each does as its shape says.
  bool Opened(pollfd& poll, Dial& dial, double now) const {
    switch (shape.shape) {
      case FloodShape::ResetAtOnce: break;
      case FloodShape::HelloReset: Send(poll.fd, HelloStart); break;
      case FloodShape::JunkClose:
        Send(poll.fd, Junk);
        close(poll.fd);
        return false;
      case FloodShape::SilentClose:
      case FloodShape::SilentOpen:
        dial.open = true;
        dial.due = now + (shape.shape == FloodShape::SilentClose ? SilentSeconds : LongestOpen);
        poll.events = POLLIN | POLLRDHUP;
        return true;
    }
    Reset(poll.fd);
    return false;
  }

  // Each thread calls from every third address in turn, at its share of the pace aimed at, if any.
  void Flood(const std::stop_token& stop, int port, int first) {
    const SystemTime time;
    std::vector<pollfd> polls(static_cast<size_t>(shape.inFlight), pollfd{-1, POLLOUT, 0});
    std::vector<Dial> dials(polls.size());
    const int timeout = shape.shape == FloodShape::SilentClose ? 1 : PollMilliseconds;
    size_t next = static_cast<size_t>(first);
    const double start = time.Seconds();
    int64_t dialed = 0;
    while (!stop.stop_requested()) {
      const double allowed = (time.Seconds() - start) * shape.aimed / Threads;
      for (size_t i = 0; i < polls.size(); ++i) {
        if (polls[i].fd >= 0) continue;
        if (shape.aimed > 0 && static_cast<double>(dialed) >= allowed) break;
        ++dialed;
        polls[i] = {DialFrom(from[next], port), POLLOUT, 0};
        dials[i] = {.due = time.Seconds() + LongestOpen};
        next = (next + Threads) % from.size();
      }
      poll(polls.data(), polls.size(), timeout);
      const double now = time.Seconds();
      int64_t opened = 0;
      for (size_t i = 0; i < polls.size(); ++i) {
        pollfd& poll = polls[i];
        Dial& dial = dials[i];
        if (poll.fd < 0) continue;
        // The server closed it, or it has been held, or under way, long enough.
        if (dial.open && (poll.revents != 0 || now >= dial.due)) {
          close(std::exchange(poll.fd, -1));
          continue;
        }
        if (dial.open) continue;
        if (poll.revents == 0) {
          if (now >= dial.due) Reset(std::exchange(poll.fd, -1));
          continue;
        }
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(poll.fd, SOL_SOCKET, SO_ERROR, &error, &size);
        // The server may have reset it already at its accept.
        opened += (poll.revents & POLLOUT) && (error == 0 || error == ECONNRESET);
        if (!(poll.revents & POLLOUT) || error != 0) {
          Reset(std::exchange(poll.fd, -1));
        } else if (!Opened(poll, dial, now)) {
          poll.fd = -1;
        }
      }
      connects += opened;
    }
    for (const pollfd& poll : polls) {
      if (poll.fd >= 0) Reset(poll.fd);
    }
  }

  const FloodShapeRow shape;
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

// What a player's logins and the server's frames were without a flood.
struct QuietConnects {
  Logins logins;
  std::string frames;
  double busiest = -1;
};

// The player logs in every second amid a flood of that shape, while the server counts its frames. Says
// whether the p99 frame amid it kept within a crowd's bound, every login amid it arrived, 30 at least, its
// median within its room of the one without and the longest within a second, the kernel dropped none, and the
// flood kept its pace where its shape has one; of the wide flood, whose pace the kernel's queue may hold back
// too, the median within 300 ms of the one without and the longest within two seconds, whatever the kernel
// dropped. Amid it, it also gives the server's memory.
inline bool MeasureFloodShape(RealServer& server, const GameData& data, int& seat, double window,
                              const QuietConnects& quiet, bool lines, const FloodShapeRow& shape, int round) {
  const std::optional<int64_t> overflowsBefore = ListenOverflows();
  const SystemTime time;
  Logins amid;
  double connectsPerSecond = 0;
  int addresses = 0;
  double busiestWith = -1;
  const int memoryBefore = ResidentMiB(server.process.Pid());
  int memoryAmid = 0;
  {
    const BusiestSecond busiest(server.process.Pid());
    const ConnFlood flood(server.port, lines, shape, round);
    addresses = flood.AddressCount();
    const double start = time.Seconds();
    amid = TimeLogins(server, data, seat, window, BetweenTimedLogins);
    connectsPerSecond = static_cast<double>(flood.Connects()) / (time.Seconds() - start);
    busiestWith = busiest.Milliseconds();
    // What its lines take on the server, while they still come.
    memoryAmid = ResidentMiB(server.process.Pid());
  }
  const std::string framesWith = AskFrameTimes(server);
  const std::optional<int64_t> overflowsAfter = ListenOverflows();
  const std::optional<int64_t> dropped =
      overflowsBefore && overflowsAfter ? std::optional(*overflowsAfter - *overflowsBefore) : std::nullopt;
  const std::string name = shape.name.empty() ? std::string() : " " + std::string(shape.name);
  fmt::print("amid the flood{}: a player: {}; {}\n", name, amid.Text(), framesWith);

  const double p99Without = P99Of(quiet.frames);
  const double p99With = P99Of(framesWith);
  const double median = amid.Median() * 1000;
  const double medianWithout = quiet.logins.Median() * 1000;
  const double longest = amid.Longest() * 1000;
  const std::string dropText = dropped ? std::to_string(*dropped) : std::string("unknown");
  const char* alone = lines ? "" : " (IPv4 alone: routing the IPv6 lines to loopback needs root)";
  if (shape.wide) {
    fmt::print(
        "connflood{} from {} addresses{}: p99 {:.1f} ms with them against {:.1f} ms without; logins {} of {}, "
        "median {:.0f} ms against {:.0f} ms without, longest {:.0f} ms; connects {:.0f} a second, the kernel "
        "dropped {}\n",
        name, addresses, alone, p99With, p99Without, amid.seconds.size(), amid.Tried(), median, medianWithout,
        longest, connectsPerSecond, dropText);
    fmt::print("  the server's memory {} MiB amid it against {} MiB before, {} MiB at most so far\n",
               memoryAmid, memoryBefore, PeakMemoryMiB(server.process.Pid()));
  } else {
    fmt::print(
        "connflood{} from {} addresses{}: p99 {:.1f} ms with them against {:.1f} ms without; logins {} of {}, "
        "median {:.0f} ms against {:.0f} ms without, longest {:.0f} ms; connects {:.0f} a second, the kernel "
        "dropped {}; the main thread's busiest second {:.0f} ms against {:.0f} ms without\n",
        name, addresses, alone, p99With, p99Without, amid.seconds.size(), amid.Tried(), median, medianWithout,
        longest, connectsPerSecond, dropText, busiestWith, quiet.busiest);
  }

  std::vector<std::string> failed;
  if (p99With < 0 || p99With > CrowdFrameBound(p99Without))
    failed.emplace_back("the p99 frame grew too much");
  if (amid.Tried() == 0 || amid.failed > 0) failed.emplace_back("not every login arrived");
  if (amid.Tried() < FloodLeastLogins) failed.emplace_back("too few logins to tell anything");
  // What the kernel drops from a wide flood a login may feel, within its room.
  const double medianRoom = shape.wide ? WideFloodMedianRoom : FloodMedianRoom;
  const double longestLogin = shape.wide ? WideFloodLongestLogin : FloodLongestLogin;
  if (median > medianWithout + medianRoom * 1000) failed.emplace_back("the median login grew too much");
  if (longest > longestLogin * 1000)
    failed.emplace_back(fmt::format("a login took more than {:.0f} s", longestLogin));
  if (!shape.wide && dropped.value_or(0) > 0)
    failed.emplace_back("the kernel dropped connects, each a second to its client");
  if (shape.paced && connectsPerSecond < FloodLeastConnects)
    failed.emplace_back("the flood was too slow to prove anything");
  fmt::print("  {}\n", failed.empty() ? "holds" : "fails: " + Join(failed, "; "));
  return failed.empty();
}

// A player logs in every second from an address of his own, first without the flood and then amid each of
// its shapes in turn, from addresses of its own. Says whether every shape held. `lines` says whether the IPv6
// lines were routed to loopback.
inline bool MeasureConnFlood(RealServer& server, const Scenario& scenario, bool lines) {
  const GameData data;
  int seat = scenario.players;
  const double window = std::min(ConnFloodWindow, MeasuredSeconds());
  AskFrameTimes(server);
  QuietConnects quiet;
  {
    const BusiestSecond busiest(server.process.Pid());
    quiet.logins = TimeLogins(server, data, seat, window, BetweenTimedLogins);
    quiet.busiest = busiest.Milliseconds();
  }
  quiet.frames = AskFrameTimes(server);
  fmt::print("without the flood: a player: {}; {}\n", quiet.logins.Text(), quiet.frames);

  bool held = true;
  int round = 0;
  for (const FloodShapeRow& shape : WantedFloodShapes()) {
    if (round > 0) {
      SleepFor(ConnFloodSettleSeconds);
      AskFrameTimes(server);
    }
    held = MeasureFloodShape(server, data, seat, window, quiet, lines, shape, round) && held;
    ++round;
  }
  return held;
}

}  // namespace saltmere

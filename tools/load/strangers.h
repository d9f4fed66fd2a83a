// Strangers who knock on a server's door, for load.cpp's `strangers` mode.
//
// From 127.0.0.2 and on, never from a player's address: dialers who make full TLS handshakes, each closed as
// soon as it is open, and a keeper of connections that begin a TLS record and never finish it, each opened
// again as soon as the server closes it. And from 127.14.0.1 and on, a crowd of addresses that each keep
// one such connection, within the limits of an address. Or all from one IPv6 line (line.h). And what they
// cost the players, measured.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "load/common.h"
#include "load/line.h"
#include "platform/core/format.h"
#include "platform/net/tls_link.h"

namespace saltmere {

// A connection that begins a TLS record and never finishes it.
class Knock {
 public:
  // Failed: the connection never came about, so the server had no part in its end.
  enum class End { None, Reset, Closed, Failed };

  Knock() = default;
  Knock(Knock&& other) noexcept { *this = std::move(other); }
  Knock& operator=(Knock&& other) noexcept {
    std::swap(descriptor, other.descriptor);
    std::swap(connected, other.connected);
    return *this;
  }
  ~Knock() { Close(); }

  // Dials from that address; not open when the system refuses.
  static Knock Open(const std::string& from, int port) {
    Knock knock;
    knock.descriptor = DialFrom(from, port);
    return knock;
  }

  bool IsOpen() const { return descriptor >= 0; }
  // Whether it has begun its record and waits.
  bool Waits() const { return connected; }
  pollfd Wait() const { return {descriptor, static_cast<short>(connected ? POLLIN : POLLOUT), 0}; }

  // Begins the record once connected; closes the knock when it has ended, and says how.
  End Answer(short events) {
    int error = 0;
    socklen_t size = sizeof error;
    getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
    if (!connected && error == 0 && (events & POLLOUT)) {
      constexpr std::string_view RecordStart = "\x16\x03\x01\x02\x00";
      connected = send(descriptor, RecordStart.data(), RecordStart.size(), MSG_NOSIGNAL) > 0;
      if (connected) return End::None;
    }
    char byte = 0;
    const ssize_t read = error == 0 ? recv(descriptor, &byte, 1, MSG_DONTWAIT) : -1;
    const bool reset = error == ECONNRESET || (read < 0 && errno == ECONNRESET);
    const bool failed = !connected && error != 0 && !reset;
    Close();
    return reset ? End::Reset : failed ? End::Failed : End::Closed;
  }

 private:
  void Close() {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
    connected = false;
  }

  int descriptor = -1;
  bool connected = false;
};

class Strangers {
 public:
  static constexpr int HalfOpen = 2'500;
  static constexpr int Dialers = 2;
  static constexpr int DialsAtOnce = 16;

  struct Tally {
    // Full handshakes begun, ended open, and ended before that by the server.
    int64_t dialled = 0;
    int64_t handshakes = 0;
    int64_t refused = 0;
    // Unfinished records begun, and closed by the server: reset at once, or after a wait; and connections
    // that never came about.
    int64_t knocks = 0;
    int64_t reset = 0;
    int64_t closed = 0;
    int64_t failed = 0;
  };

  Strangers(int port, std::string fingerprint) : port(port), fingerprint(std::move(fingerprint)) {
    for (int i = 0; i < Dialers; ++i) {
      threads.emplace_back([this, i](const std::stop_token& stop) { Dial(stop, i); });
    }
    threads.emplace_back([this](const std::stop_token& stop) { Keep(stop); });
  }
  Strangers(const Strangers&) = delete;

  // From this many addresses from now on; none stops them.
  void ComeFrom(int count) { addresses = count; }

  Tally Counted() const { return {dialled, handshakes, refused, knocks, reset, closed, failed}; }

 private:
  static std::string AddressOf(int64_t turn, int count) {
    const int64_t index = turn % std::max(count, 1);
    return StrangerAddress(0, index, fmt::format("127.0.0.{}", 2 + index));
  }

  void Dial(const std::stop_token& stop, int thread) {
    std::vector<std::unique_ptr<TlsLink>> links(DialsAtOnce);
    std::string bytes;
    for (int64_t turn = thread; !stop.stop_requested();) {
      const int count = addresses;
      if (count == 0) {
        for (auto& link : links) link.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      for (auto& link : links) {
        if (link) {
          link->Receive(bytes);
          bytes.clear();
          if (link->GetStatus() == Link::Status::Connecting) continue;
          ++(link->GetStatus() == Link::Status::Open ? handshakes : refused);
        }
        const std::string from = AddressOf(turn, count);
        link = ConnectTls(ServerFor(from), port, fingerprint, {.sourceAddress = from});
        turn += Dialers;
        ++dialled;
      }
    }
  }

  void Keep(const std::stop_token& stop) {
    std::vector<Knock> knocking(HalfOpen);
    std::vector<pollfd> waits(HalfOpen);
    for (int64_t turn = 0; !stop.stop_requested();) {
      const int count = addresses;
      for (size_t i = 0; i < knocking.size(); ++i) {
        if (!knocking[i].IsOpen() && count > 0) {
          knocking[i] = Knock::Open(AddressOf(turn++, count), port);
          knocks += knocking[i].IsOpen();
        }
        waits[i] = knocking[i].Wait();
      }
      if (count == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      poll(waits.data(), waits.size(), 10);
      for (size_t i = 0; i < knocking.size(); ++i) {
        if (waits[i].revents == 0) continue;
        const Knock::End end = knocking[i].Answer(waits[i].revents);
        reset += end == Knock::End::Reset;
        closed += end == Knock::End::Closed;
        failed += end == Knock::End::Failed;
      }
    }
  }

  int port;
  std::string fingerprint;
  std::atomic<int> addresses = 0;
  std::atomic<int64_t> dialled = 0;
  std::atomic<int64_t> handshakes = 0;
  std::atomic<int64_t> refused = 0;
  std::atomic<int64_t> knocks = 0;
  std::atomic<int64_t> reset = 0;
  std::atomic<int64_t> closed = 0;
  std::atomic<int64_t> failed = 0;
  // Last, so that they stop before what they count goes.
  std::vector<std::jthread> threads;
};

// Many addresses, each within the login limits of one: each keeps one unfinished handshake, opened again
// when the server drops it, but at most once every ten seconds, so six times a minute.
class StrangerCrowd {
 public:
  static constexpr int Addresses = 2'300;
  static constexpr auto BetweenOpens = std::chrono::seconds(10);

  explicit StrangerCrowd(int port)
      : thread([this, port](const std::stop_token& stop) { Keep(stop, port); }) {}

  // Those that have begun their record and wait in their handshake now.
  int Waiting() const { return waiting; }
  int64_t Opened() const { return opened; }
  // By the server; and those whose connection never came about.
  int64_t Dropped() const { return dropped; }
  int64_t Failed() const { return failed; }

 private:
  using Clock = std::chrono::steady_clock;

  static std::string AddressOf(int index) {
    constexpr int PerBlock = 250;
    return StrangerAddress(14, index, fmt::format("127.14.{}.{}", index / PerBlock, index % PerBlock + 1));
  }

  void Keep(const std::stop_token& stop, int port) {
    std::vector<Knock> knocks(Addresses);
    std::vector<pollfd> waits(Addresses);
    std::vector<Clock::time_point> nextOpen(Addresses);
    // They come in turn over the first ten seconds, as they will come again.
    for (int i = 0; i < Addresses; ++i)
      nextOpen[i] = Clock::now() + std::chrono::milliseconds(BetweenOpens) * i / Addresses;
    while (!stop.stop_requested()) {
      const Clock::time_point now = Clock::now();
      int connected = 0;
      for (int i = 0; i < Addresses; ++i) {
        if (!knocks[i].IsOpen() && now >= nextOpen[i]) {
          knocks[i] = Knock::Open(AddressOf(i), port);
          nextOpen[i] = now + BetweenOpens;
          opened += knocks[i].IsOpen();
        }
        waits[i] = knocks[i].Wait();
        connected += knocks[i].Waits();
      }
      waiting = connected;
      poll(waits.data(), waits.size(), 10);
      for (int i = 0; i < Addresses; ++i) {
        if (waits[i].revents == 0) continue;
        const Knock::End end = knocks[i].Answer(waits[i].revents);
        dropped += end == Knock::End::Reset || end == Knock::End::Closed;
        failed += end == Knock::End::Failed;
      }
    }
  }

  std::atomic<int> waiting = 0;
  std::atomic<int64_t> opened = 0;
  std::atomic<int64_t> dropped = 0;
  std::atomic<int64_t> failed = 0;
  // Last, so that it stops before what it counts goes.
  std::jthread thread;
};

// A stranger's time to knock, and a player's to log in, in the same window as the abusers'.
constexpr double StrangersWindow = AbuseWindow;

// What the crowd did and what it cost the server, sampled as the window of its logins ended.
struct CrowdTally {
  std::string frames;
  int waiting = 0;
  int64_t opened = 0;
  int64_t dropped = 0;
  int64_t failed = 0;
  int residentMiB = 0;
};

// Logins amid a crowd that has come in full and is pushed out as it comes again.
inline Logins LogInAmidCrowd(RealServer& server, const GameData& data, int& seat, CrowdTally& tally) {
  const StrangerCrowd crowd(server.port);
  SleepFor(std::chrono::duration<double>(StrangerCrowd::BetweenOpens).count() + SettlingSeconds);
  AskFrameTimes(server);
  const Logins logins =
      TimeLogins(server, data, seat, std::min(StrangersWindow, MeasuredSeconds()), CrowdLoginPeriod);
  tally = {.frames = AskFrameTimes(server),
           .waiting = crowd.Waiting(),
           .opened = crowd.Opened(),
           .dropped = crowd.Dropped(),
           .failed = crowd.Failed(),
           .residentMiB = ResidentMiB(server.process.Pid())};
  return logins;
}

// Whether a player got in every time amid the crowd, and tried at least once, within the longest login, while
// the p99 frame stayed within its bound of the one without strangers.
inline bool MeasureCrowd(RealServer& server, const GameData& data, int& seat, double p99Without) {
  const int pid = server.process.Pid();
  const int before = ResidentMiB(pid);
  CrowdTally tally;
  const Logins logins = LogInAmidCrowd(server, data, seat, tally);
  // Until the server has seen them go.
  SleepFor(SettlingSeconds);
  fmt::print("a crowd of {} addresses: {}\n", StrangerCrowd::Addresses, tally.frames);
  fmt::print("  a player: {}\n", logins.Text());
  fmt::print(
      "  the crowd began {} unfinished handshakes, of which the server closed {} and {} never connected, and {} "
      "waited at the end; the server was resident in {} MiB before it, {} MiB with it and {} MiB after it\n",
      tally.opened, tally.dropped, tally.failed, tally.waiting, before, tally.residentMiB, ResidentMiB(pid));
  const double p99With = P99Of(tally.frames);
  fmt::print("crowd: p99 {:.1f} ms with them against {:.1f} ms without; logins {} of {}, longest {:.1f} s\n",
             p99With, p99Without, logins.seconds.size(), logins.Tried(), logins.Longest());
  if (logins.Tried() == 0) {
    fmt::print("  no login was tried amid the crowd, which proves nothing\n");
    return false;
  }
  return p99With <= CrowdFrameBound(p99Without) && logins.failed == 0 &&
         logins.Longest() <= CrowdLongestLogin;
}

struct StrangersOutcome {
  // The 99th percentile of the frames in milliseconds.
  double without = 0;
  double with = 0;
  bool crowdHeld = false;
};

// The frames without the strangers and then with them: the higher of their two halves, the first from one
// address, the second from sixteen; and then amid the crowd.
inline StrangersOutcome MeasureStrangers(RealServer& server, const Scenario& scenario) {
  const GameData data;
  int seat = scenario.players;
  const int pid = server.process.Pid();
  const double window = std::min(StrangersWindow, MeasuredSeconds());
  AskFrameTimes(server);
  const Logins quiet = TimeLogins(server, data, seat, window);
  const std::string without = AskFrameTimes(server);
  fmt::print("without strangers:        {}\n", without);
  fmt::print("  a player: {}; {} MiB at most\n", quiet.Text(), PeakMemoryMiB(pid));

  StrangersOutcome outcome{.without = P99Of(without)};
  {
    Strangers strangers(server.port, server.fingerprint);
    strangers.ComeFrom(1);
    const Logins fromOne = TimeLogins(server, data, seat, window / 2);
    const std::string withOne = AskFrameTimes(server);
    fmt::print("strangers from 1 address: {}\n", withOne);
    fmt::print("  a player: {}\n", fromOne.Text());
    strangers.ComeFrom(16);
    const Logins fromSixteen = TimeLogins(server, data, seat, window / 2);
    const std::string withSixteen = AskFrameTimes(server);
    const Strangers::Tally tally = strangers.Counted();
    strangers.ComeFrom(0);
    fmt::print("strangers from 16:        {}\n", withSixteen);
    fmt::print("  a player: {}; {} MiB at most\n", fromSixteen.Text(), PeakMemoryMiB(pid));
    fmt::print(
        "the strangers began {} handshakes, of which {} opened and {} were closed before; and {} unfinished "
        "ones, of which the server reset {} at once and closed {} later, and {} never connected\n",
        tally.dialled, tally.handshakes, tally.refused, tally.knocks, tally.reset, tally.closed,
        tally.failed);
    outcome.with = std::max(P99Of(withOne), P99Of(withSixteen));
  }
  outcome.crowdHeld = MeasureCrowd(server, data, seat, outcome.without);
  return outcome;
}

}  // namespace saltmere

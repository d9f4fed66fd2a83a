// What every run of load.cpp shares: the scenario, the seats of the save folder, the server's own account of
// its frames and memory, and a player who logs in again and again.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/account/account_store.h"
#include "game/data/game_data.h"
#include "game/trade/muzayede_store.h"
#include "game/world/map_data.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/game/real_server.h"
#include "support/wait.h"

namespace saltmere {

// Long enough for two autosaves.
constexpr double UsualMeasuredSeconds = 70;
constexpr double SettlingSeconds = 5;
constexpr double LoginPatience = 120;
constexpr double FrameSeconds = 1.0 / NetPeer::SendRate;

// The visitors beside the crowd, whose seats follow the crowd's, and the time of each of their phases.
constexpr int Abusers = 10;
constexpr double AbuseWindow = 30;
constexpr int Hoarders = 60;
// Beside the hoarders, players who ask as often and read each answer at once, and one who never reads.
constexpr int HoardReaders = 10;
constexpr int NonReaders = 1;
// Stalls for every stall view, of sellers who never log in.
constexpr int HoardedStalls = 3'000;

// Seats for the player who logs in again and again, one for each login: more than 90 s allow.
constexpr int TimedSeats = 150;
// The connflood run's player logs in every second without the flood and then amid each of its five shapes.
constexpr int FloodTimedSeats = 2 * TimedSeats;
constexpr double BetweenTimedLogins = 1;
// Amid a crowd, a login begins this long after the one before began.
constexpr double CrowdLoginPeriod = 2;
// What a crowd may add to the p99 frame, and the longest that a login amid it may take.
constexpr double CrowdFrameFactor = 1.25;
constexpr double CrowdFrameRoom = 2;
constexpr double CrowdLongestLogin = 3;

struct Scenario {
  int players = 1000;
  bool fight = false;
  bool hostile = false;
  bool abusive = false;
  bool hoarders = false;
  bool strangers = false;
  bool idle = false;
  bool connflood = false;
};

inline double MeasuredSeconds() {
  const char* wanted = std::getenv("SALTMERE_LOAD_SECONDS");
  const std::optional<double> seconds = wanted ? ParseDouble(wanted) : std::nullopt;
  return seconds && *seconds > 0 ? *seconds : UsualMeasuredSeconds;
}

inline void SleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

inline int AccountIdOf(int seat) { return AccountStore::AdminId + 1 + seat; }
inline int FirstAbuserSeat(const Scenario& scenario) { return scenario.players + scenario.hostile; }
// The abusers or the hoarders.
inline int Visitors(const Scenario& scenario) {
  return scenario.abusive ? Abusers : scenario.hoarders ? Hoarders + HoardReaders + NonReaders : 0;
}
inline int FirstHoardedId(const Scenario& scenario) {
  return AccountIdOf(FirstAbuserSeat(scenario) + Visitors(scenario));
}

// The most that the p99 frame may take with a crowd, given what it took without.
inline double CrowdFrameBound(double p99Without) { return CrowdFrameFactor * p99Without + CrowdFrameRoom; }

// Stalls of sellers from that id on, which make every stall view about 600 kB.
inline void WriteStalls(const TempDir& saves, int first) {
  int design = 1;
  while (!LootDB::ItemExists(LootType::Design, design)) ++design;
  MuzayedeStore::State stalls;
  const Ticks ends = SystemTime().UtcNow() + 20 * TicksPerDay;
  for (int i = 0; i < HoardedStalls; ++i) {
    stalls.list.push_back({.id = stalls.nextId++,
                           .index = design,
                           .sellerId = first + i,
                           .sellerName = fmt::format("Tayfa{}", first + i),
                           .endTicks = ends,
                           .minBid = 1000});
  }
  saves.Write("muzayede.json", ToJson(stalls));
}

// Players of one kind, on a thread of their own: they play as idle players do until they are let loose.
template <typename Visitor>
class VisitorThread {
 public:
  // Makes the visitor of a seat, on the thread.
  using Make = std::function<std::unique_ptr<Visitor>(const GameData&, const MapData&, int seat)>;

  VisitorThread(int first, int count, Make make) {
    thread = std::jthread([this, first, count, make = std::move(make)](const std::stop_token& stop) {
      const GameData data;
      const MapData maps = MapData::Shipped();
      std::vector<std::unique_ptr<Visitor>> visitors;
      for (int seat = first; seat < first + count; ++seat) visitors.push_back(make(data, maps, seat));
      const SystemTime time;
      while (!stop.stop_requested()) {
        const double frameStart = time.Seconds();
        int sailing = 0;
        for (const auto& visitor : visitors) {
          visitor->Frame(loose);
          sailing += visitor->player.Ship() && !visitor->player.Gone();
        }
        atSea = sailing;
        SleepFor(frameStart + FrameSeconds - time.Seconds());
      }
    });
  }

  int AtSea() const { return atSea; }
  void LetLoose() { loose = true; }

 private:
  std::atomic<int> atSea = 0;
  std::atomic<bool> loose = false;
  std::jthread thread;
};

// Of all its threads, in user and in system mode.
inline double CpuSeconds(int pid) {
  const std::string stat = ReadFile(fmt::format("/proc/{}/stat", pid)).value();
  const std::vector<std::string> fields = Split(stat.substr(stat.rfind(')') + 2), ' ');
  return (*ParseDouble(fields[11]) + *ParseDouble(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

inline int MemoryMiB(int pid, const char* field) {
  const std::string status = ReadFile(fmt::format("/proc/{}/status", pid)).value();
  return std::stoi(status.substr(status.find(field) + std::strlen(field))) / 1024;
}
inline int PeakMemoryMiB(int pid) { return MemoryMiB(pid, "VmHWM:"); }
inline int ResidentMiB(int pid) { return MemoryMiB(pid, "VmRSS:"); }

// The server's own account of its frames since it was last asked.
inline std::string AskFrameTimes(RealServer& server) {
  const size_t seen = server.process.Output().size();
  server.process.SendSignal(SIGUSR1);
  // A server that is slowed down may take a while to answer.
  WaitUntil([&] { return server.process.Output().find(" kare, ms", seen) != std::string::npos; },
            LoginPatience);
  const std::string log = server.process.Output();
  const size_t start = log.rfind(": ", log.find(" kare, ms", seen)) + 2;
  return log.substr(start, log.find('\n', start) - start);
}

inline double P99Of(const std::string& frameTimes) {
  const size_t at = frameTimes.find("p99 ") + 4;
  return ParseDouble(frameTimes.substr(at, frameTimes.find(',', at) - at)).value_or(-1);
}

// How long a player from an address of his own took to come to sea, each time he came, in a window.
struct Logins {
  std::vector<double> seconds;
  int failed = 0;

  int Tried() const { return Count(seconds) + failed; }
  double Longest() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }
  double Median() const { return seconds.empty() ? 0 : Sorted()[seconds.size() / 2]; }

  std::string Text() const {
    if (seconds.empty()) return fmt::format("no login of {}", failed);
    const std::vector<double> sorted = Sorted();
    return fmt::format("{} logins in {:.0f} to {:.0f} ms, {:.0f} ms at the median{}", sorted.size(),
                       sorted.front() * 1000, sorted.back() * 1000, Median() * 1000,
                       failed ? fmt::format(", {} failed", failed) : "");
  }

 private:
  std::vector<double> Sorted() const {
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
};

// Logs a player in again and again for that long, each time at another seat, and so from another address:
// each login a second after the last ended, or, with a period, that long after the last began.
inline Logins TimeLogins(const RealServer& server, const GameData& data, int& seat, double window,
                         double period = 0) {
  Logins logins;
  const SystemTime time;
  for (const double end = time.Seconds() + window; time.Seconds() < end;) {
    const double start = time.Seconds();
    RemotePlayer player(server, data, fmt::format("Kaptan{}", AccountIdOf(seat)), seat);
    ++seat;
    WaitUntil(
        [&] {
          player.Frame();
          return player.Ship() != nullptr || player.Gone();
        },
        LoginPatience);
    if (player.Ship()) {
      logins.seconds.push_back(time.Seconds() - start);
    } else {
      ++logins.failed;
    }
    const double pause = period > 0 ? start + period - time.Seconds() : BetweenTimedLogins;
    SleepFor(std::min(pause, end - time.Seconds()));
  }
  return logins;
}

}  // namespace saltmere

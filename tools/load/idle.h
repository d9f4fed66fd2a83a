// What strangers who finish their handshakes and never log in cost the players, for load.cpp's `idle` mode:
// the frames, the logins of a player from another address, the saves, and the server's links and memory,
// first without the crowd of idle_crowd.h and then with it.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "load/common.h"
#include "load/idle_crowd.h"
#include "platform/core/files.h"
#include "support/child_process.h"

namespace saltmere {

// The crowd's connections need more descriptors than one process may have (20,000 here): each of these
// holds a quarter of them.
constexpr int IdleCrowdProcesses = 4;
constexpr const char* IdleCrowdMode = "--idle-crowd";
// Each phase, without the crowd and with it: long enough for an autosave while the crowd is all there.
constexpr double IdleWindow = 45;
// The crowd is all there once each address has opened all its connections.
constexpr double IdleArrival =
    std::chrono::duration<double>(IdleCrowd::BetweenOpens).count() * IdleCrowd::PerAddress + SettlingSeconds;
// When the server's memory is read again after the crowd, for what the crowd held to have been given back.
constexpr double IdleAfterwards = 60;
// A login that takes longer has failed.
constexpr double IdleLoginPatience = 20;
// What the crowd may leave to the server's memory once it has gone.
constexpr int IdleLeftMiB = 64;
constexpr double IdleSamplePeriod = 0.5;
// The second run's limit of the server's descriptors, as a small unit may set it.
constexpr int FewDescriptors = 4'096;

// The crowd, in processes of its own: this program, started again in its crowd's mode.
class IdleStrangers {
 public:
  explicit IdleStrangers(int port) {
    for (int part = 0; part < IdleCrowdProcesses; ++part) {
      const int first = IdleCrowd::Addresses * part / IdleCrowdProcesses;
      const int count = IdleCrowd::Addresses * (part + 1) / IdleCrowdProcesses - first;
      processes.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
          ProgramPath(), IdleCrowdMode, std::to_string(port), std::to_string(first), std::to_string(count)}));
    }
  }
  IdleStrangers(const IdleStrangers&) = delete;
  // Their input's end ends them.
  ~IdleStrangers() {
    for (const auto& process : processes) process->CloseInput();
    for (const auto& process : processes) {
      if (!process->WaitForExit()) process->Stop();
    }
  }

  // What they all counted when they last said; empty once one of them has ended.
  std::optional<IdleTally> Counted() const {
    IdleTally sum;
    for (const auto& process : processes) {
      if (process->ExitCode()) return std::nullopt;
      const std::string output = process->Output();
      const size_t lineEnd = output.rfind('\n');
      const size_t start =
          lineEnd == std::string::npos ? lineEnd : output.rfind(IdleCrowd::TallyMark, lineEnd);
      if (start == std::string::npos) continue;
      const size_t text = start + std::string_view(IdleCrowd::TallyMark).size();
      const std::optional<IdleTally> part = ParseJson<IdleTally>(output.substr(text, lineEnd - text));
      if (!part) return std::nullopt;
      sum += *part;
    }
    return sum;
  }

  // How a process that ended ended, and what it said last.
  std::string Ended() const {
    for (const auto& process : processes) {
      if (!process->ExitCode()) continue;
      const std::string output = Trim(process->Output());
      const size_t lastLine = output.rfind('\n');
      return fmt::format("with status {}, after \"{}\"", *process->ExitCode(),
                         lastLine == std::string::npos ? output : output.substr(lastLine + 1));
    }
    return {};
  }

 private:
  std::vector<std::unique_ptr<ChildProcess>> processes;
};

// The sockets that a process holds: for the server, its links, those in their handshake among them.
inline int SocketsOf(int pid) {
  DIR* folder = opendir(fmt::format("/proc/{}/fd", pid).c_str());
  if (!folder) return 0;
  constexpr std::string_view Socket = "socket:";
  int sockets = 0;
  char target[64];
  while (const dirent* entry = readdir(folder)) {
    const ssize_t size = readlinkat(dirfd(folder), entry->d_name, target, sizeof target);
    sockets += size > 0 && std::string_view(target, size).starts_with(Socket);
  }
  closedir(folder);
  return sockets;
}

// The limit of open descriptors that a process has now.
inline int DescriptorLimitOf(int pid) {
  const std::string limits = ReadFile(fmt::format("/proc/{}/limits", pid)).value_or("");
  constexpr std::string_view Line = "Max open files";
  const size_t at = limits.find(Line);
  if (at == std::string::npos) return 0;
  return ParseInt(Split(Trim(limits.substr(at + Line.size(), limits.find('\n', at) - at - Line.size())), ' ')
                      .front())
      .value_or(0);
}

// The most of the server's memory and links, and of the crowd's connections held, while it samples.
class IdleSampler {
 public:
  IdleSampler(int pid, const IdleStrangers& strangers)
      : thread([this, pid, &strangers](const std::stop_token& stop) {
          while (!stop.stop_requested()) {
            residentMiB = std::max(residentMiB.load(), ResidentMiB(pid));
            links = std::max(links.load(), SocketsOf(pid));
            if (const std::optional<IdleTally> tally = strangers.Counted())
              held = std::max(held.load(), tally->held);
            SleepFor(IdleSamplePeriod);
          }
        }) {}

  std::atomic<int> residentMiB = 0;
  std::atomic<int> links = 0;
  std::atomic<int64_t> held = 0;

 private:
  // Last, so that it stops before what it sets goes.
  std::jthread thread;
};

// A player who logs in every `period` until stopped, each time at another seat and so from another address,
// without waiting for the one before: how long each took from his dial to his ship at sea.
class LoginsEvery {
 public:
  LoginsEvery(const RealServer& server, int firstSeat, double period)
      : seat(firstSeat),
        thread([this, &server, period](const std::stop_token& stop) { LogIn(server, period, stop); }) {}

  // Waits for the logins under way.
  Logins Stop() {
    thread.request_stop();
    thread.join();
    return logins;
  }
  // The first seat that none of them took; once stopped.
  int NextSeat() const { return seat; }

 private:
  struct Attempt {
    std::unique_ptr<RemotePlayer> player;
    double start = 0;
  };

  void LogIn(const RealServer& server, double period, const std::stop_token& stop) {
    const GameData data;
    const SystemTime time;
    std::vector<Attempt> attempts;
    for (double next = time.Seconds(); !stop.stop_requested() || !attempts.empty();) {
      if (!stop.stop_requested() && time.Seconds() >= next) {
        attempts.push_back(
            {std::make_unique<RemotePlayer>(server, data, fmt::format("Kaptan{}", AccountIdOf(seat)), seat),
             time.Seconds()});
        ++seat;
        next += period;
      }
      std::erase_if(attempts, [&](const Attempt& attempt) {
        attempt.player->Frame();
        if (attempt.player->Ship()) {
          logins.seconds.push_back(time.Seconds() - attempt.start);
          return true;
        }
        const bool failed = attempt.player->Gone() || time.Seconds() - attempt.start > IdleLoginPatience;
        logins.failed += failed;
        return failed;
      });
      SleepFor(LoginStep);
    }
  }

  static constexpr double LoginStep = 0.001;

  int seat;
  Logins logins;
  // Last, so that it stops before what it sets goes.
  std::jthread thread;
};

struct IdleOutcome {
  double p99Without = 0;
  double p99With = 0;
  int links = 0;
  Logins logins;
  int savesFailed = 0;
  int beforeMiB = 0;
  int withMiB = 0;
  int afterMiB = 0;
};

// What the players did not keep amid the crowd of their frames, logins and saves, and, when `memory` is true,
// whether the server did not give back its memory afterwards.
inline std::vector<std::string> IdleFailures(const IdleOutcome& outcome, bool memory) {
  std::vector<std::string> failures;
  const double bound = CrowdFrameBound(outcome.p99Without);
  if (outcome.p99With > bound)
    failures.push_back(fmt::format("p99 {:.1f} ms is over {:.1f} ms", outcome.p99With, bound));
  if (outcome.logins.Tried() == 0)
    failures.push_back("no login was tried amid the crowd, which proves nothing");
  if (outcome.logins.failed > 0)
    failures.push_back(fmt::format("{} of {} logins failed", outcome.logins.failed, outcome.logins.Tried()));
  if (outcome.logins.Longest() > CrowdLongestLogin)
    failures.push_back(
        fmt::format("a login took {:.1f} s, over {:.0f} s", outcome.logins.Longest(), CrowdLongestLogin));
  if (outcome.savesFailed > 0) failures.push_back(fmt::format("{} saves failed", outcome.savesFailed));
  if (memory && outcome.afterMiB > outcome.beforeMiB + IdleLeftMiB)
    failures.push_back(fmt::format("{} MiB a minute after is over {} MiB", outcome.afterMiB,
                                   outcome.beforeMiB + IdleLeftMiB));
  return failures;
}

inline int Occurrences(const std::string& text, std::string_view what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// Measures the server without the crowd and then with it, while a player logs in every 2 s, and then, on a
// server without a limit of its descriptors, its memory a minute after the crowd has gone. Prints what it
// saw and its line, and gives whether it held.
inline bool MeasureIdle(RealServer& server, const Scenario& scenario, int descriptorLimit,
                        const std::function<int()>& atSea) {
  const std::string name =
      descriptorLimit ? fmt::format("idle at {} descriptors", descriptorLimit) : std::string("idle");
  const bool memory = descriptorLimit == 0;
  const int pid = server.process.Pid();
  const double window = std::min(IdleWindow, MeasuredSeconds());
  int seat = scenario.players;
  IdleOutcome outcome;

  AskFrameTimes(server);
  LoginsEvery quiet(server, seat, CrowdLoginPeriod);
  SleepFor(window);
  const std::string without = AskFrameTimes(server);
  const Logins quietLogins = quiet.Stop();
  seat = quiet.NextSeat();
  fmt::print("without the crowd: {}\n", without);
  fmt::print("  a player: {}\n", quietLogins.Text());
  outcome.p99Without = P99Of(without);

  outcome.beforeMiB = ResidentMiB(pid);
  const size_t logSeen = server.process.Output().size();
  std::optional<IdleTally> tally;
  std::string ended;
  int mostHeld = 0;
  {
    const IdleStrangers strangers(server.port);
    const IdleSampler sampler(pid, strangers);
    LoginsEvery amid(server, seat, CrowdLoginPeriod);
    SleepFor(IdleArrival);
    AskFrameTimes(server);
    SleepFor(window);
    const std::string with = AskFrameTimes(server);
    tally = strangers.Counted();
    ended = strangers.Ended();
    outcome.logins = amid.Stop();
    outcome.p99With = P99Of(with);
    outcome.links = sampler.links;
    outcome.withMiB = sampler.residentMiB;
    mostHeld = static_cast<int>(sampler.held);
    fmt::print("with the crowd:    {}\n", with);
    fmt::print("  a player: {}\n", outcome.logins.Text());
  }
  SleepFor(memory ? IdleAfterwards : SettlingSeconds);
  outcome.afterMiB = ResidentMiB(pid);
  const std::string log = server.process.Output().substr(logSeen);
  outcome.savesFailed = Occurrences(log, "kayit yazilamadi") + Occurrences(log, "durum dosyasi yazilamadi");

  if (tally) {
    fmt::print(
        "  the crowd began {} connections: {} finished their handshakes, the server closed {} before that, {} "
        "went unanswered and {} never came about; it dropped {} of those that finished, after {:.1f} s on "
        "average; {} were held at the end, {} at most\n",
        tally->opened, tally->finished, tally->refused, tally->unanswered, tally->failed, tally->dropped,
        tally->dropped ? tally->heldSecondsDropped / static_cast<double>(tally->dropped) : 0, tally->held,
        mostHeld);
  } else {
    fmt::print("  the crowd did not say what it counted; a process of it ended, {}\n", ended);
  }
  fmt::print(
      "  the server held {} sockets at most and may open {} descriptors; its log told of {} accepts that "
      "failed and {} saves; it was resident in {} MiB before the crowd, {} MiB at most with it and {} MiB {} s "
      "after it\n",
      outcome.links, DescriptorLimitOf(pid), Occurrences(log, "kabul edilemedi"), outcome.savesFailed,
      outcome.beforeMiB, outcome.withMiB, outcome.afterMiB, memory ? IdleAfterwards : SettlingSeconds);
  fmt::print("{} of {} players at sea\n", atSea(), scenario.players);
  const std::string counts = fmt::format(
      "{}: p99 {:.1f} ms with them against {:.1f} ms without; the server held {}; logins {} of {}, longest "
      "{:.1f} s; saves failed {}",
      name, outcome.p99With, outcome.p99Without, outcome.links, outcome.logins.seconds.size(),
      outcome.logins.Tried(), outcome.logins.Longest(), outcome.savesFailed);
  fmt::print("{}{}\n", counts,
             memory ? fmt::format("; memory {} MiB, {} MiB a minute after, from {} MiB", outcome.withMiB,
                                  outcome.afterMiB, outcome.beforeMiB)
                    : "");
  std::vector<std::string> failures = IdleFailures(outcome, memory);
  if (!tally) failures.push_back("a process of the crowd ended");
  if (descriptorLimit && DescriptorLimitOf(pid) != descriptorLimit)
    failures.push_back(fmt::format("the server's limit of descriptors is not {}", descriptorLimit));
  if (atSea() != scenario.players) failures.push_back("players left the sea");
  if (failures.empty()) {
    fmt::print("{}: holds\n", name);
  } else {
    fmt::print("{}: does not hold: {}\n", name, Join(failures, "; "));
  }
  return failures.empty();
}

}  // namespace saltmere

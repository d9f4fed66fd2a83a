// Loads a real server with real TLS clients on loopback, and prints what that costs it.
//
// usage: load [PLAYERS [fight|hostile|abusive|hoarders|strangers|idle|connflood]]
//   fight: all of them are in one battle
//   hostile: beside them, 500 strangers who never finish their handshake, and a player who stops reading
//   abusive: beside them, ten players who send the costliest commands as fast as the flood guard allows,
//     to a server with 20,000 accounts and 3,000 stalls; it measures the frames without them, then with
//     them
//   hoarders: beside them, 60 players who ask for the stall view of 3,000 stalls as often as its pace allows
//     and never read, 10 who ask as often and read each answer at once, and one who never reads while it
//     asks, on a server whose bound on unsent bytes the hoarders reach; it measures the frames and the
//     server's memory with its sockets' send queues without them, then with them, and counts who was dropped
//   strangers: beside them, strangers who make full TLS handshakes as fast as they can and keep 2,500
//     unfinished ones topped up, first from one address and then from sixteen, and then a crowd of 2,300
//     addresses that each keep one unfinished handshake (strangers.h); it measures the frames without them,
//     then with them, and the logins of a player from another address all along
//   idle: beside them, 2,300 addresses that each keep 10 connections which finish their handshake and then
//     say nothing or only the start of a message (idle_crowd.h); it measures the frames, the logins, the
//     saves, the server's links and its memory without them, then with them, then again on a server whose
//     descriptors are limited to 4,096
//   connflood: beside them, 1,000 IPv4 addresses and, as root, 1,000 IPv6 /64s that open plain TCP
//     connections as fast as three threads can, each line far over its limits, and reset each at once; then
//     in turn, from addresses of their own, send the first bytes of a ClientHello and reset, send bytes that
//     are no TLS and close, say nothing for 20 ms and close, and say nothing until the server closes
//     (connflood.h); last, from 64,000 IPv4 addresses over 224 /16s and, as root, 20,000 IPv6 /64s over
//     5,000 /48s in 1,250 /32s, spread as a botnet's are, more lines than the accept side keeps apart,
//     each silent for 20 ms and then closed, some 80,000 connects a second in all; it measures the
//     server's frames and the logins of a player from another address every second, without them and
//     then amid each, the connections that the kernel dropped from a full listen queue, and, amid the
//     last, the server's memory
// SALTMERE_LOAD_SECONDS shortens the measured time (in abusive, hoarders, strangers, idle and connflood
//   mode, each of its two phases), for a run that only looks for faults or for one cause.
//   As root, the connflood run routes fd5a::/16 to loopback while it lasts, for its IPv6 lines, and
//   the server listens on "::" too; without root it floods from the IPv4 addresses alone, and says so.
// SALTMERE_CONNFLOOD, a comma-separated list of reset-at-once, hello-reset, junk-close, silent-close,
//   silent-open and wide, limits the connflood run to those shapes.
// SALTMERE_LOAD_LINE, the first four groups of an IPv6 /64 (as 2001:db8:4c0a:1), has the strangers and
//   the idle crowd call from addresses of that one line, which the server counts as one address, and the
//   server listen on "::" too; as root only, since the run routes the line's /48 to loopback while it
//   lasts (line.h).
// SALTMERE_ABUSE limits the abusers to some kinds of their round, a comma-separated list of: FarMove,
//   PrivateLine, Autopilot, StallView, Ranking, Rename, Lottery, Auction, FleetView, FleetRelations,
//   FleetSearch, Report, Buy, ChatSay, Coupon, FleetCreate, ChatLanguage, EmailChange; the others' turns in
//   the round go unused.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "load/abusive.h"
#include "load/common.h"
#include "load/connflood.h"
#include "load/hoarders.h"
#include "load/hostile.h"
#include "load/idle.h"
#include "load/idle_crowd.h"
#include "load/line.h"
#include "load/players.h"
#include "load/strangers.h"

namespace saltmere {
namespace {

// Gives the bytes that each player was sent in a second, or nothing when some could not stay. A server with
// a limit of its descriptors is the idle crowd's second run.
std::optional<double> Measure(RealServer& server, const Scenario& scenario, int descriptorLimit, bool lines) {
  const Crowd crowd(server, scenario);
  WaitUntil([&] { return crowd.AtSea() == scenario.players; }, LoginPatience);
  const GameData data;
  std::optional<Staller> staller;
  std::optional<Loiterers> loiterers;
  if (scenario.hostile) {
    staller.emplace(server, data, scenario.players);
    loiterers.emplace(server.port, LoiteringStrangers);
  }
  SleepFor(SettlingSeconds);
  fmt::print("logging in: {}\n", AskFrameTimes(server));
  if (scenario.hoarders) {
    const bool held = MeasureHoard(server, scenario);
    return held && crowd.AtSea() == scenario.players ? std::optional<double>(0) : std::nullopt;
  }
  if (scenario.abusive) {
    const auto [without, with] = MeasureAbuse(server, scenario);
    fmt::print("abusers: p99 {:.1f} ms with them against {:.1f} ms without\n", with, without);
    return crowd.AtSea() == scenario.players ? std::optional<double>(0) : std::nullopt;
  }
  if (scenario.idle) {
    const bool held = MeasureIdle(server, scenario, descriptorLimit, [&crowd] { return crowd.AtSea(); });
    return held ? std::optional<double>(0) : std::nullopt;
  }
  if (scenario.connflood) {
    const bool held = MeasureConnFlood(server, scenario, lines);
    fmt::print("{} of {} players at sea\n", crowd.AtSea(), scenario.players);
    return held && crowd.AtSea() == scenario.players ? std::optional<double>(0) : std::nullopt;
  }
  if (scenario.strangers) {
    const StrangersOutcome outcome = MeasureStrangers(server, scenario);
    fmt::print("{} of {} players at sea\n", crowd.AtSea(), scenario.players);
    fmt::print("strangers: p99 {:.1f} ms with them against {:.1f} ms without\n", outcome.with,
               outcome.without);
    return crowd.AtSea() == scenario.players && outcome.crowdHeld ? std::optional<double>(0) : std::nullopt;
  }

  const int pid = server.process.Pid();
  const double cpuBefore = CpuSeconds(pid);
  const int64_t bytesBefore = crowd.BytesReceived();
  const double measured = MeasuredSeconds();
  SleepFor(measured);
  const double cpu = (CpuSeconds(pid) - cpuBefore) / measured;
  const double rate = static_cast<double>(crowd.BytesReceived() - bytesBefore) / measured;

  fmt::print("playing:    {}\n", AskFrameTimes(server));
  fmt::print("{} of {} players at sea, {:.1f} % of a core, {} MiB at most\n", crowd.AtSea(), scenario.players,
             cpu * 100, PeakMemoryMiB(pid));
  if (scenario.hostile) {
    fmt::print("{} of {} strangers still wait in their handshake; the player who stopped reading {}\n",
               loiterers->Open(), loiterers->Count(),
               staller->Dropped() ? "was dropped" : "is still connected");
  }
  if (crowd.AtSea() != scenario.players) return std::nullopt;
  return rate / std::max(1, scenario.players);
}

// Loads a server of its own save folder and stops it: what Measure gave, or nothing when the server did not
// end cleanly.
// `lines`: the connflood's IPv6 lines are routed to loopback.
std::optional<double> Serve(const Scenario& scenario, int descriptorLimit = 0, bool lines = false) {
  const TempDir saves;
  WriteAccounts(saves, scenario);
  if (scenario.abusive) WriteHoard(saves, scenario);
  if (scenario.hoarders) WriteHoarders(saves, scenario);
  const SystemTime time;
  const double start = time.Seconds();
  // The hoarders are to reach the bound on unsent bytes.
  std::vector<std::string> flags =
      scenario.hoarders ? std::vector<std::string>{"-maxUnsentMiB", std::to_string(HoardBoundMiB)}
                        : std::vector<std::string>{};
  if (StrangerLine() || lines) flags.insert(flags.end(), {"-bind", "::"});
  RealServer server(saves, flags, descriptorLimit);
  fmt::print("started in {:.2f} s\n", time.Seconds() - start);

  const std::optional<double> rate = Measure(server, scenario, descriptorLimit, lines);
  server.process.SendSignal(SIGTERM);
  if (server.process.WaitForExit(LoginPatience) != 0) return std::nullopt;
  return rate;
}

int Run(const Scenario& scenario) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  std::optional<RoutedLine> routed;
  if (const std::optional<std::string> line = StrangerLine()) {
    routed.emplace(LineBlock(*line));
    if (!routed->Routed()) {
      fmt::print(stderr, "could not route {} to loopback: the strangers' line needs root and ip\n",
                 routed->Block());
      return EXIT_FAILURE;
    }
    fmt::print("the strangers call from {}::/64, routed to loopback as {}\n", *line, routed->Block());
  }

  std::optional<RoutedLine> floodLines;
  if (scenario.connflood && geteuid() == 0) {
    floodLines.emplace(ConnFlood::LinesBlock);
    if (floodLines->Routed()) {
      fmt::print("the flood's IPv6 lines call from {}, routed to loopback\n", floodLines->Block());
    } else {
      fmt::print("could not route {} to loopback: the flood calls from IPv4 alone\n", floodLines->Block());
    }
  }
  const std::optional<double> rate = Serve(scenario, 0, floodLines && floodLines->Routed());
  if (scenario.idle) {
    const bool fewHeld = Serve(scenario, FewDescriptors).has_value();
    return rate && fewHeld ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  if (!rate) return EXIT_FAILURE;
  if (scenario.players == 0 || scenario.abusive || scenario.hoarders || scenario.strangers ||
      scenario.connflood)
    return EXIT_SUCCESS;

  fmt::print("{:.1f} kB/s down for each player, with a TLS record in every frame\n",
             (*rate + RecordOverhead * NetPeer::SendRate) / 1000);
  std::fflush(stdout);
  // Both ends of every link live in this process, which may not have the descriptors for that.
  try {
    fmt::print("floor: {:.1f} ms for one bare TLS write to each connection\n",
               BareWriteSeconds(scenario.players, ToInt(*rate * FrameSeconds) + 1) * 1000);
  } catch (const std::runtime_error& error) {
    fmt::print("floor: not measured, a link failed: {}\n", error.what());
  }
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace saltmere

int main(int count, char** arguments) {
  // A part of the idle crowd, started by the idle run: load --idle-crowd PORT FIRST COUNT.
  if (count == 5 && arguments[1] == std::string_view(saltmere::IdleCrowdMode)) {
    using saltmere::ParseInt;
    return saltmere::IdleCrowd::Keep(ParseInt(arguments[2]).value_or(0), ParseInt(arguments[3]).value_or(0),
                                     ParseInt(arguments[4]).value_or(0));
  }
  const std::string_view kind = count > 2 ? arguments[2] : "";
  saltmere::Scenario scenario{.fight = kind == "fight",
                              .hostile = kind == "hostile",
                              .abusive = kind == "abusive",
                              .hoarders = kind == "hoarders",
                              .strangers = kind == "strangers",
                              .idle = kind == "idle",
                              .connflood = kind == "connflood"};
  if (count > 1) scenario.players = saltmere::ParseInt(arguments[1]).value_or(-1);
  const bool known = scenario.fight || scenario.hostile || scenario.abusive || scenario.hoarders ||
                     scenario.strangers || scenario.idle || scenario.connflood;
  if (scenario.players < 0 || (count > 2 && !known)) {
    fmt::print(stderr, "usage: load [PLAYERS [fight|hostile|abusive|hoarders|strangers|idle|connflood]]\n");
    return 2;
  }
  return saltmere::Run(scenario);
}

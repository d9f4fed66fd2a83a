#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <thread>

#include "game/data/game_data.h"
#include "game/data/stock.h"
#include "game/social/fleet_protocol.h"
#include "game/social/fleet_records.h"
#include "game/trade/protocol.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "support/game/real_server.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::HasSubstr;
using testing::Not;

// The market's product of a hundred elite balls for 5,000 gold.
constexpr int EliteBallsProduct = 2;
constexpr int EliteBallsPack = 100;

// Players who buy elite balls, each from an address of its own, and count the buys that they are told of.
// What their ships last showed counts a treasure picked up on the way in as well.
class Buyers {
 public:
  static constexpr int Count = 50;
  // Well within what the flood guard allows.
  static constexpr double BuyPeriod = 0.1;

  // The first `buying` of them buy; the others only sail.
  Buyers(const RealServer& server, const GameData& data, int buying = Count)
      : buying(buying), told(Count), shown(Count), nextBuy(Count), heard(Count), lastHeard(Count) {
    for (int seat = 0; seat < Count; ++seat) {
      players.push_back(std::make_unique<RemotePlayer>(server, data, NewAccount(Id(seat)).username, seat));
      players.back()->net.OnCall(TargetBoughtRpc, [this, seat](int, int, int) { ++told[seat]; });
    }
  }

  static int Id(int seat) { return seat + 1; }
  bool Buys(int seat) const { return seat < buying; }
  int Told(int seat) const { return told[seat]; }
  int ShownEliteBalls(int seat) const { return shown[seat]; }
  int AllTold() const { return std::accumulate(told.begin(), told.end(), 0); }
  // The longest that any of them heard nothing from the server since ListenAnew, in seconds: as they buy
  // every BuyPeriod, a frame that comes late leaves them all waiting.
  double LongestSilence() const { return longestSilence; }
  void ListenAnew() {
    std::ranges::fill(lastHeard, time.Seconds());
    longestSilence = 0;
  }

  bool Enter() {
    return Play(false, [](RemotePlayer& player) { return player.Ship() || player.Gone(); }) &&
           std::ranges::all_of(players, [](const auto& player) { return player->Ship() != nullptr; });
  }
  void Buy(double seconds, bool buying = true) {
    const double end = time.Seconds() + seconds;
    Play(buying, [&](RemotePlayer&) { return time.Seconds() > end; });
  }
  void Sail(double seconds) { Buy(seconds, false); }
  // Until the server lets them go.
  bool BuyUntilGone() {
    return Play(true, [](RemotePlayer& player) { return player.Gone(); });
  }

 private:
  bool Play(bool buying, const std::function<bool(RemotePlayer&)>& done) {
    return WaitUntil([&] {
      bool all = true;
      for (int seat = 0; seat < Count; ++seat) {
        RemotePlayer& player = *players[seat];
        if (buying && Buys(seat) && time.Seconds() >= nextBuy[seat]) {
          player.net.Send(CmdBuy, {EliteBallsProduct}, {1});
          nextBuy[seat] = time.Seconds() + BuyPeriod;
        }
        player.Frame();
        if (player.bytesReceived != heard[seat]) {
          heard[seat] = player.bytesReceived;
          longestSilence = std::max(longestSilence, time.Seconds() - lastHeard[seat]);
          lastHeard[seat] = time.Seconds();
        }
        if (const ShipCombat* ship = player.Ship()) shown[seat] = ship->Stock(EliteCannon);
        all = done(player) && all;
      }
      return all;
    });
  }

  const SystemTime time;
  const int buying;
  std::vector<std::unique_ptr<RemotePlayer>> players;
  std::vector<int> told;
  std::vector<int> shown;
  std::vector<double> nextBuy;
  std::vector<size_t> heard;
  std::vector<double> lastHeard;
  double longestSilence = 0;
};

// The fleets' file, as the server writes it.
struct FleetsFile {
  int nextId = 1;
  std::vector<Fleets::Fleet> fleets;
  RECORD_FIELDS(nextId, fleets);
};

int CountOf(std::string_view text, std::string_view part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

// Sends the signal to the process as fast as one process can, for the seconds; gives how many the kernel
// took, once they are over.
class SignalFlood {
 public:
  SignalFlood(pid_t target, int signal, double seconds) {
    EXPECT_EQ(pipe(told), 0);
    sender = fork();
    if (sender != 0) return;
    // Only what is safe in the child of a process with threads.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double end = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 + seconds;
    int64_t sent = 0;
    for (int round = 0;; ++round) {
      if (kill(target, signal) == 0) ++sent;
      // The clock a thousand times less often than the signal.
      if (round % 1000 != 0) continue;
      clock_gettime(CLOCK_MONOTONIC, &now);
      if (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 >= end) break;
    }
    (void)!write(told[1], &sent, sizeof sent);
    _exit(0);
  }
  SignalFlood(const SignalFlood&) = delete;
  ~SignalFlood() {
    if (sender > 0 && !over) kill(sender, SIGKILL), waitpid(sender, nullptr, 0);
    close(told[0]);
    close(told[1]);
  }

  int64_t Sent() {
    int64_t sent = 0;
    EXPECT_EQ(read(told[0], &sent, sizeof sent), static_cast<ssize_t>(sizeof sent));
    waitpid(sender, nullptr, 0);
    over = true;
    return sent;
  }

 private:
  int told[2] = {-1, -1};
  pid_t sender = -1;
  bool over = false;
};

// Whether a thread of the process waits in the open of a FIFO, for a writer or a reader that never comes.
bool WaitsInAFifosOpen(pid_t process) {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", process), error)) {
    if (Trim(ReadFile(task.path() / "wchan").value_or("")) == "wait_for_partner") return true;
  }
  return false;
}

// Renames something of its own over a staged file of the saves whenever a save has written one there, from a
// thread of its own, as fast as it can look; once, or until it is stopped. Meanwhile it watches that no
// thread of the server waits in a FIFO's open.
class StagedFilePlanter {
 public:
  using Make = std::function<void(const std::string& path)>;

  StagedFilePlanter(pid_t server, std::string staged, Make make, bool once)
      : server(server), staged(std::move(staged)), make(std::move(make)), once(once), thread([this] {
          Run();
        }) {}
  StagedFilePlanter(const StagedFilePlanter&) = delete;
  ~StagedFilePlanter() { Stop(); }

  void Stop() {
    stopping = true;
    if (thread.joinable()) thread.join();
  }
  int Planted() const { return planted; }
  bool SawAWaitingOpen() const { return sawWaiting; }

 private:
  // Often enough to find a staged file of fifty between its write and its rename.
  static constexpr auto LookPeriod = std::chrono::microseconds(200);
  static constexpr int LooksPerWatch = 50;

  void Run() {
    const std::string made = staged + ".planted";
    for (int look = 0; !stopping; ++look) {
      struct stat status {};
      if ((!once || planted == 0) && lstat(staged.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        make(made);
        if (rename(made.c_str(), staged.c_str()) == 0) ++planted;
      }
      if (look % LooksPerWatch == 0 && WaitsInAFifosOpen(server)) sawWaiting = true;
      std::this_thread::sleep_for(LookPeriod);
    }
  }

  const pid_t server;
  const std::string staged;
  const Make make;
  const bool once;
  std::atomic<bool> stopping = false;
  std::atomic<int> planted = 0;
  std::atomic<bool> sawWaiting = false;
  std::thread thread;
};

class Headless : public testing::Test {
 protected:
  static bool Play(RemotePlayer& player, const std::function<bool()>& done) {
    return WaitUntil([&] { return player.Frame(), done(); });
  }
  static bool Enters(RemotePlayer& player) {
    return Play(player, [&] { return player.Ship() || player.Gone(); }) && player.Ship();
  }
  PlayerAccount Saved(int id) const {
    return ParseJson<PlayerAccount>(saves.Read(fmt::format("accounts/{}.json", id))).value();
  }
  int SavedGold() const { return Saved(1).gold; }

  // A full disk is a small memory file system over the save folder, filled up; only root may mount one.
  // Gives why there is none.
  std::optional<std::string> MountSmallDisk(int kib) {
    if (geteuid() != 0) return "mounting a small file system to fill up needs root";
    const std::string options = fmt::format("size={}k", kib);
    if (mount("tmpfs", saves.Path().c_str(), "tmpfs", 0, options.c_str()) != 0)
      return fmt::format("no file system to fill up may be mounted here: {}", std::strerror(errno));
    diskSize = kib << 10;
    return {};
  }
  void FillDisk() const {
    EXPECT_TRUE(WriteFile(saves.Path("filler"), std::string(2 * diskSize, 'x'))) << "the disk is full";
  }
  void MakeRoom() const { std::filesystem::remove(saves.Path("filler")); }
  ~Headless() override {
    if (diskSize > 0) umount2(saves.Path().c_str(), MNT_DETACH);
  }

  // An account for each of the buyers; gives the elite balls that each holds before it buys.
  int WriteBuyersAccounts() const {
    for (int seat = 0; seat < Buyers::Count; ++seat) WriteAccount(saves, NewAccount(Buyers::Id(seat)));
    return NewAccount(1).stock->at(EliteCannon);
  }

  // Every buy that a player was told of, and nothing else, is on the disk.
  void ExpectSavedAsShown(const Buyers& buyers, int stocked) const {
    for (int seat = 0; seat < Buyers::Count; ++seat) {
      // A treasure where the ship came in may have added a few.
      EXPECT_GE(buyers.ShownEliteBalls(seat), stocked + EliteBallsPack * buyers.Told(seat))
          << "seat " << seat;
      EXPECT_EQ(Saved(Buyers::Id(seat)).stock->at(EliteCannon), buyers.ShownEliteBalls(seat))
          << "seat " << seat << ": the stop lets them go only after their last buys are told and shown";
    }
  }

  // Has the server save every player, through its control folder, which it reads every 2 s.
  void OrderASave(int order) const {
    saves.Write(fmt::format("control/in/{}.json", order), R"({"cmd":"save"})");
  }

  // The players buy on a full disk, and are let go by a stop that waits for room.
  void StopWhileBuyersBuyOnAFullDisk(RealServer& server, Buyers& buyers, int signal = SIGTERM) {
    ASSERT_TRUE(buyers.Enter());
    // What their logins and the way in changed is on the disk before it is full, as after the periodic save.
    saves.Write("control/in/1.json", R"({"cmd":"save"})");
    ASSERT_TRUE(WaitUntil([&] {
      buyers.Sail(0);
      return Contains(saves.Read("control/out.log"), "kaydedildi");
    }));
    FillDisk();
    buyers.Buy(1);
    server.process.SendSignal(signal);
    ASSERT_TRUE(buyers.BuyUntilGone());
    ASSERT_TRUE(server.process.WaitForOutput("Saltmere: oyuncular cikarildi;"));
  }

  TempDir saves;
  GameData data;
  size_t diskSize = 0;
};

// ABRT, BUS, SYS and TRAP sent by hand stop it as well; a real fault would end it as before.
TEST_F(Headless, TheAdminsFirstPasswordOutlastsEitherQuitSignal) {
  for (const int signal : {SIGTERM, SIGINT, SIGABRT, SIGTRAP}) {
    RealServer server(saves);
    RemotePlayer admin(server, data, "ADMIN", 0);
    ASSERT_TRUE(Enters(admin));
    server.process.SendSignal(signal);
    EXPECT_EQ(server.process.WaitForExit(), 0);

    const bool first = signal == SIGTERM;
    const std::string log = server.process.Output();
    EXPECT_EQ(Contains(log, "Saltmere: sunucu sifreleme anahtari olusturuldu: " + saves.Path()), first);
    EXPECT_EQ(Contains(log, "Saltmere: ADMIN sifresi belirlendi."), first);
    EXPECT_THAT(log, HasSubstr("Saltmere: giris ADMIN (ID 999)"));
    // A sparkle may lie where the ship comes in, and pay before the signal lands.
    EXPECT_GE(ParseJson<PlayerAccount>(saves.Read("accounts/999.json")).value().gold, 1'000'000)
        << "saved on the way out";
  }
}

TEST_F(Headless, WhatKeepsItFromStartingIsSaidInOneLine) {
  const RealServer running(saves);
  const TempDir other;
  other.Write("file", "");
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-saveDir", saves.Path(), "-port", "0"}, "baska bir sunucu kullaniyor"},
      {{"-saveDir", other.Path("file/saves"), "-port", "0"}, "kayit klasoru kullanilamiyor"},
      {{"-saveDir", other.Path(), "-port", std::to_string(running.port)}, "dinlenemiyor"}};
  for (auto [command, reason] : cases) {
    command.insert(command.begin(), {RealServer::Program(), "-server", "-bind", "127.0.0.1"});
    ChildProcess server(command);
    EXPECT_EQ(server.WaitForExit(), 1);
    EXPECT_THAT(server.Output(), HasSubstr(reason));
  }
  EXPECT_EQ(ChildProcess({RealServer::Program(), "-sever"}).WaitForExit(), 2);
}

TEST_F(Headless, WithNoRoomToWriteItKeepsTheOldFilesAndSavesOnceThereIsRoom) {
  PlayerAccount account = NewAccount(1);
  account.logbook.assign(LogMax, std::string(200, 'a'));
  WriteAccount(saves, account);
  RealServer server(saves);
  RemotePlayer player(server, data, account.username, 0);
  ASSERT_TRUE(Enters(player));

  // Room for the log and for the fleet's file, but not for the account's.
  const auto setRoom = [&](rlim_t bytes) {
    const rlimit limit{bytes, RLIM_INFINITY};
    ASSERT_EQ(prlimit(server.process.Pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
  };
  setRoom(16 << 10);
  player.net.Send(CmdFleetCreate, "Kara Bayrak", "KB", "");
  ASSERT_TRUE(Play(player, [&] {
    return Contains(server.process.Output(),
                    "bekleyen 2 dosya (accounts/1.json, fleets.json): accounts/1.json.tmp: ");
  }));
  EXPECT_EQ(SavedGold(), 1'000'000);
  EXPECT_THAT(saves.Read("fleets.json"), testing::Not(HasSubstr("Kara Bayrak")));

  setRoom(RLIM_INFINITY);
  EXPECT_TRUE(Play(player, [&] { return Contains(saves.Read("fleets.json"), "Kara Bayrak"); }));
  EXPECT_EQ(SavedGold(), 700'000);
}

// An account file that cannot be replaced, and a server that has no descriptor to spare, as under a crowd
// of connections: the log names the file and why, and the save lands once that is gone.
TEST_F(Headless, ASaveHeldUpByAnImmutableFileOrByNoFreeDescriptorIsNamedAndLandsAfterwards) {
  for (const int id : {1, 2}) WriteAccount(saves, NewAccount(id));
  RealServer server(saves);
  const auto immutable = [&](bool on) -> std::optional<std::string> {
    const int file = open(saves.Path("accounts/1.json").c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const bool changed =
        file >= 0 && ioctl(file, FS_IOC_GETFLAGS, &flags) == 0 &&
        ioctl(file, FS_IOC_SETFLAGS, &(flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL)) == 0;
    const std::string reason = std::strerror(errno);
    if (file >= 0) close(file);
    if (changed) return {};
    return "no file can be made immutable here: " + reason;
  };
  rlimit descriptors{};
  ASSERT_EQ(prlimit(server.process.Pid(), RLIMIT_NOFILE, nullptr, &descriptors), 0);
  const auto scarce = [&](bool on) -> std::optional<std::string> {
    // Every descriptor that it may open is above the ones it holds.
    const rlimit limit{on ? STDERR_FILENO + 1 : descriptors.rlim_cur, descriptors.rlim_max};
    if (prlimit(server.process.Pid(), RLIMIT_NOFILE, &limit, nullptr) == 0) return {};
    return std::string("its descriptors cannot be limited: ") + std::strerror(errno);
  };
  const struct {
    int id;
    std::function<std::optional<std::string>(bool on)> obstacle;
    const char* says;
  } cases[] = {
      {1, immutable, "accounts/1.json: Operation not permitted; klasor "},
      {2, scarce, "accounts/2.json.tmp: Too many open files; klasor "},
  };
  for (const auto& [id, obstacle, says] : cases) {
    SCOPED_TRACE(says);
    RemotePlayer player(server, data, NewAccount(id).username, id);
    ASSERT_TRUE(Enters(player));
    if (const auto none = obstacle(true)) {
      std::cerr << "not shown: " << *none << "\n";
      continue;
    }
    player.net.Send(CmdFleetCreate, fmt::format("Kara Bayrak {}", id), fmt::format("KB{}", id), "");
    const bool told = Play(player, [&] { return Contains(server.process.Output(), says); });
    EXPECT_EQ(Saved(id).gold, 1'000'000);
    ASSERT_FALSE(obstacle(false));
    EXPECT_TRUE(told) << server.process.Output();
    EXPECT_TRUE(Play(player, [&] { return Saved(id).gold == 700'000; })) << "tried again";
  }
  server.process.SendSignal(SIGHUP);
  EXPECT_EQ(server.process.WaitForExit(), 0);
}

TEST_F(Headless, AKeyMadeOnAFullDiskIsSavedOnceThereIsRoomAndServedAgainAfterARestart) {
  if (const auto none = MountSmallDisk(512)) GTEST_SKIP() << *none;
  FillDisk();

  std::string first;
  {
    RealServer server(saves);
    first = server.fingerprint;
    const std::string log = server.process.Output();
    EXPECT_THAT(log, HasSubstr("Saltmere: sifreleme anahtari dosyasi kullanilamadi, gecici anahtar: "));
    EXPECT_THAT(log, HasSubstr("GECICI anahtar parmak izi " + first));
    // The staged file may be there for a moment while the server tries again; that none stays is seen below.
    EXPECT_FALSE(saves.Has("server-keys.json"));

    MakeRoom();
    EXPECT_TRUE(server.process.WaitForOutput("Saltmere: gecici anahtar kaydedildi, parmak izi " + first));
    server.process.SendSignal(SIGTERM);
    EXPECT_EQ(server.process.WaitForExit(), 0);
  }
  for (const char* folder : {"", "accounts"})
    EXPECT_THAT(ListFiles(saves.Path(folder), ".tmp"), testing::IsEmpty()) << "nothing half-written stays";

  RealServer again(saves);
  EXPECT_EQ(again.fingerprint, first);
  EXPECT_THAT(again.process.Output(), testing::Not(HasSubstr("GECICI")));
  RemotePlayer admin(again, data, "ADMIN", 0);
  EXPECT_TRUE(Enters(admin)) << "a client that trusts the first start's key is let in";
}

// A terminal that goes hangs up twice: the shell passes it on to its jobs, and the kernel sends it again as
// the session ends. Neither a hang-up nor a signal sent by hand that only stops gives up the wait.
TEST_F(Headless, AStopOnAFullDiskWaitsUntilThereIsRoomAndLosesNoBuyThatAPlayerWasTold) {
  if (const auto none = MountSmallDisk(4 << 10)) GTEST_SKIP() << *none;
  const int stocked = WriteBuyersAccounts();
  RealServer server(saves);
  Buyers buyers(server, data);
  StopWhileBuyersBuyOnAFullDisk(server, buyers, SIGHUP);

  for (const int signal : {SIGHUP, SIGXCPU, SIGBUS, SIGUSR1}) server.process.SendSignal(signal);
  EXPECT_EQ(server.process.WaitForExit(8), std::nullopt) << "still stopping";
  const std::string log = server.process.Output();
  EXPECT_THAT(log, HasSubstr("No space left on device; klasor " + saves.Path()));
  EXPECT_THAT(log, HasSubstr("Saltmere: SIGHUP geldi; durma bekleyen dosyalari beklemeyi surduruyor"));
  EXPECT_THAT(log, HasSubstr("Saltmere: SIGBUS geldi; durma bekleyen dosyalari beklemeyi surduruyor"));
  EXPECT_THAT(log, HasSubstr("Saltmere: SIGUSR1 geldi; durma bekleyen dosyalari beklerken"));
  EXPECT_THAT(log, Not(HasSubstr("vazgeciliyor")));
  MakeRoom();
  EXPECT_EQ(server.process.WaitForExit(), 0);
  EXPECT_THAT(server.process.Output(), HasSubstr("dosya kaydedildi."));

  ExpectSavedAsShown(buyers, stocked);
  EXPECT_GT(buyers.AllTold(), Buyers::Count) << "they bought while the disk was full";
}

// A terminal or a session that ends hangs up on the server that it started; the other signals that would
// end it at once are ignored.
TEST_F(Headless, AHangUpStopsItAsATermDoesAndLosesNoBuyThatAPlayerWasTold) {
  const int stocked = WriteBuyersAccounts();
  RealServer server(saves);
  Buyers buyers(server, data);
  ASSERT_TRUE(buyers.Enter());
  const int ignored[] = {SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGTSTP, SIGRTMIN + 1};
  for (const int signal : ignored) server.process.SendSignal(signal);
  for (const int signal : {SIGPIPE, SIGTTIN, SIGTTOU, SIGXFSZ}) server.process.SendSignal(signal);
  buyers.Buy(2);
  for (const char* name : {"SIGUSR2", "SIGALRM", "SIGVTALRM", "SIGPROF", "SIGIO", "SIGTSTP", "SIGRTMIN+1"})
    EXPECT_THAT(server.process.Output(), HasSubstr(fmt::format("Saltmere: {} sinyali yok sayildi", name)));
  ASSERT_EQ(server.process.ExitCode(), std::nullopt);

  server.process.SendSignal(SIGHUP);
  ASSERT_TRUE(buyers.BuyUntilGone());
  EXPECT_EQ(server.process.WaitForExit(), 0);
  EXPECT_THAT(server.process.Output(), HasSubstr("Saltmere: SIGHUP geldi, sunucu duruyor."));
  ExpectSavedAsShown(buyers, stocked);
  EXPECT_GT(buyers.AllTold(), Buyers::Count * 5) << "they bought until the hang-up";
}

// A shell starts a script's background command with INT and QUIT ignored: they stay ignored, as is the
// custom, and the log says so at once; HUP, which nohup ignores on purpose, is not named. One that no shell
// ignores is named apart, without the shell's reason.
TEST_F(Headless, InterruptAndQuitIgnoredFromTheStartStayIgnoredAndTheLogSaysSo) {
  struct sigaction ignore {
  }, interrupt{}, quit{}, hangUp{}, power{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &interrupt);
  sigaction(SIGQUIT, &ignore, &quit);
  sigaction(SIGHUP, &ignore, &hangUp);
  sigaction(SIGPWR, &ignore, &power);
  RealServer server(saves);
  sigaction(SIGINT, &interrupt, nullptr);
  sigaction(SIGQUIT, &quit, nullptr);
  sigaction(SIGHUP, &hangUp, nullptr);
  sigaction(SIGPWR, &power, nullptr);

  const std::string log = server.process.Output();
  EXPECT_THAT(log,
              HasSubstr("Saltmere: SIGINT, SIGQUIT yok sayilarak baslatildi (betikte & ile baslatilan bir "
                        "komuttaki gibi) ve yok sayilmaya devam ediyor; SIGTERM yine durdurur"));
  EXPECT_THAT(
      log, HasSubstr("Saltmere: SIGPWR yok sayilarak baslatildi ve yok sayilmaya devam ediyor; SIGTERM yine "
                     "durdurur"));
  EXPECT_EQ(CountOf(log, "betikte"), 1);
  for (const int signal : {SIGINT, SIGQUIT, SIGHUP, SIGPWR}) server.process.SendSignal(signal);
  EXPECT_FALSE(server.process.WaitForExit(1));
  server.process.SendSignal(SIGTERM);
  EXPECT_EQ(server.process.WaitForExit(), 0);
}

// The C library keeps 32 and 33 for itself below SIGRTMIN, where no program may block or catch them: sent by
// hand, they would end it with nothing saved. The stop logs what the last minute's line has not counted.
TEST_F(Headless, TheLibrarysOwnSignalsAreIgnoredAndTheStopCountsWhatCameSinceTheLastLine) {
  WriteAccount(saves, NewAccount(1));
  RealServer server(saves);
  RemotePlayer player(server, data, NewAccount(1).username, 0);
  ASSERT_TRUE(Enters(player));
  player.net.Send(CmdBuy, {EliteBallsProduct}, {1});
  ASSERT_TRUE(
      Play(player, [&] { return player.Ship()->Stock(EliteCannon) > NewAccount(1).stock->at(EliteCannon); }));
  for (const int signal : {32, 33}) server.process.SendSignal(signal);
  // A signal whose default ends the process ends it as it is sent, before any that follows is taken.
  server.process.SendSignal(SIGUSR2);
  ASSERT_TRUE(server.process.WaitForOutput("Saltmere: SIGUSR2 sinyali yok sayildi"));
  EXPECT_EQ(server.process.ExitCode(), std::nullopt);

  // Taken before TERM, whose number is higher.
  server.process.SendSignal(SIGUSR2);
  server.process.SendSignal(SIGTERM);
  EXPECT_EQ(server.process.WaitForExit(), 0);
  const std::string log = server.process.Output();
  EXPECT_THAT(log, HasSubstr("Saltmere: SIGUSR2 sinyali yok sayildi, son satirdan beri 1 kez"));
  EXPECT_THAT(log, HasSubstr("Saltmere: sunucu durdu."));
  EXPECT_EQ(Saved(1).stock->at(EliteCannon), player.Ship()->Stock(EliteCannon)) << "saved on the way out";
}

// Real-time signals queue up: one process that sends them as fast as it can must neither keep the frame
// waiting past its time nor write a line for each.
TEST_F(Headless, AFloodOfQueuedSignalsDelaysNoFrameLogsAFewLinesAndLosesNoBuy) {
  constexpr double FloodSeconds = 3;
  constexpr double LatestFrame = 1;
  for (int seat = 0; seat < Buyers::Count; ++seat) {
    PlayerAccount account = NewAccount(Buyers::Id(seat));
    account.gold = 100'000'000;
    WriteAccount(saves, account);
  }
  const int stocked = NewAccount(1).stock->at(EliteCannon);
  RealServer server(saves);
  Buyers buyers(server, data);
  ASSERT_TRUE(buyers.Enter());
  buyers.Buy(0.5);
  const int toldBefore = buyers.AllTold();
  buyers.ListenAnew();

  // The queue of signals that wait is the user's, and other programs of the same user need some of it too.
  constexpr rlim_t QueuedAtMost = 1024;
  const rlimit queued{QueuedAtMost, QueuedAtMost};
  ASSERT_EQ(prlimit(server.process.Pid(), RLIMIT_SIGPENDING, &queued, nullptr), 0) << std::strerror(errno);
  SignalFlood flood(server.process.Pid(), SIGRTMIN, FloodSeconds);
  buyers.Buy(FloodSeconds + 0.5);
  const int64_t sent = flood.Sent();
  std::cout << sent << " signals in " << FloodSeconds << " s; the players heard nothing for "
            << buyers.LongestSilence() << " s at most\n";
  EXPECT_GT(sent, 1000);
  EXPECT_LT(buyers.LongestSilence(), LatestFrame);
  EXPECT_GT(buyers.AllTold() - toldBefore, Buyers::Count * FloodSeconds * 5) << "they bought throughout";
  const std::string log = server.process.Output();
  EXPECT_EQ(CountOf(log, "SIGRTMIN sinyali yok sayildi"), 1) << "no more than the first within a minute";

  server.process.SendSignal(SIGTERM);
  ASSERT_TRUE(buyers.BuyUntilGone());
  EXPECT_EQ(server.process.WaitForExit(), 0);
  ExpectSavedAsShown(buyers, stocked);
}

// Half of them buy: the other half's accounts wait to be saved as the disk holds them, and lose nothing.
TEST_F(Headless, ASecondSignalEndsAStopThatWaitsForTheDiskAndNamesOnlyTheAccountsLost) {
  if (const auto none = MountSmallDisk(4 << 10)) GTEST_SKIP() << *none;
  WriteBuyersAccounts();
  RealServer server(saves);
  Buyers buyers(server, data, Buyers::Count / 2);
  StopWhileBuyersBuyOnAFullDisk(server, buyers);

  server.process.SendSignal(SIGQUIT);
  EXPECT_EQ(server.process.WaitForExit(2), 1);
  const std::string log = server.process.Output();
  EXPECT_THAT(log, HasSubstr("Saltmere: SIGQUIT geldi, bekleyen dosyalardan vazgeciliyor."));
  for (int seat = 0; seat < Buyers::Count; ++seat) {
    const PlayerAccount account = NewAccount(Buyers::Id(seat));
    const bool lost = Saved(account.id).stock->at(EliteCannon) != buyers.ShownEliteBalls(seat);
    EXPECT_EQ(lost, buyers.Buys(seat) && buyers.Told(seat) > 0) << "seat " << seat;
    EXPECT_EQ(Contains(log, fmt::format("Saltmere: hesap {} ({}) kaydedilemedi, son kayittan beri oynananlar "
                                        "kayboldu",
                                        account.id, account.username)),
              lost)
        << "seat " << seat;
  }
}

// A file under another name than its id takes the id's own at start; a stale copy beside that one gives way
// to it.
TEST_F(Headless, AnAccountKeepsItsPlayWhateverOtherFileHoldsItsId) {
  const PlayerAccount account = NewAccount(12);
  saves.Write("accounts/x.json", ToJson(account));
  {
    RealServer server(saves);
    RemotePlayer player(server, data, account.username, 0);
    ASSERT_TRUE(Enters(player));
    EXPECT_FALSE(saves.Has("accounts/x.json"));
    player.net.Send(CmdFleetCreate, "Kara Bayrak", "KB", "");
    ASSERT_TRUE(Play(player, [&] { return Contains(saves.Read("fleets.json"), "Kara Bayrak"); }));
    server.process.SendSignal(SIGTERM);
    ASSERT_EQ(server.process.WaitForExit(), 0);
  }
  saves.Write("accounts/x.json", ToJson(account));
  RealServer server(saves);
  RemotePlayer player(server, data, account.username, 0);
  ASSERT_TRUE(Enters(player));
  EXPECT_EQ(*player.Ship()->gold, 700'000);
  EXPECT_THAT(server.process.Output(),
              HasSubstr("Saltmere: x.json de ID 12 hesabini tasiyor; 12.json kullaniliyor"));

  const std::vector<std::string> files = ListFiles(saves.Path("accounts"), "");
  const auto aside = std::find_if(files.begin(), files.end(),
                                  [](const auto& name) { return name.starts_with("x.json.bad-"); });
  ASSERT_NE(aside, files.end());
  EXPECT_EQ(ParseJson<PlayerAccount>(saves.Read("accounts/" + *aside)).value().gold, 1'000'000);
}

// A FIFO renamed over an account's staged file between its write and its sync once held the save thread in
// its open for good, and the stop with it. However often one comes, the writer takes it away, names it and
// stages the file again, so that the saves go on and the stop ends.
TEST_F(Headless, FifosRenamedOverAStagedAccountHoldUpNoSaveAndNoStop) {
  // A longer run only finds the same window more often.
  constexpr double PlantingSeconds = 12;
  constexpr double SavePeriod = 2;
  constexpr double StopWithin = 20;
  constexpr int Planted = 30;
  const int stocked = WriteBuyersAccounts();
  RealServer server(saves);
  Buyers buyers(server, data);
  ASSERT_TRUE(buyers.Enter());
  StagedFilePlanter planter(
      server.process.Pid(), saves.Path(fmt::format("accounts/{}.json.tmp", Planted)),
      [](const std::string& path) { mkfifo(path.c_str(), 0600); }, false);
  // Every player is saved as each order comes, many times more often than by the periodic saves.
  for (int order = 0; order * SavePeriod < PlantingSeconds; ++order) {
    OrderASave(order);
    buyers.Buy(SavePeriod);
  }
  planter.Stop();
  std::cout << planter.Planted() << " FIFOs renamed over the staged file in " << PlantingSeconds << " s\n";
  EXPECT_GT(planter.Planted(), 0);
  EXPECT_FALSE(planter.SawAWaitingOpen());
  EXPECT_FALSE(WaitsInAFifosOpen(server.process.Pid()));

  server.process.SendSignal(SIGTERM);
  ASSERT_TRUE(buyers.BuyUntilGone());
  EXPECT_EQ(server.process.WaitForExit(StopWithin), 0);
  ExpectSavedAsShown(buyers, stocked);
  EXPECT_GT(buyers.Told(Planted - 1), 0);
}

// A link renamed over a staged copy once its commit stood once stopped every save until an operator came. Now
// the link itself goes, named, and the file is staged again from what the server holds: nobody removes it,
// and the stop still ends with every buy on the disk, and nothing written where the link led.
TEST_F(Headless, ALinkRenamedOverAStagedAccountIsTakenAwayAndTheSavesGoOn) {
  constexpr double BuyingSeconds = 20;
  constexpr double StopWithin = 20;
  constexpr int Planted = 30;
  const TempDir outside;
  const std::string theirs = ToJson(NewAccount(Planted));
  outside.Write("account.json", theirs);
  const int stocked = WriteBuyersAccounts();
  RealServer server(saves);
  Buyers buyers(server, data);
  ASSERT_TRUE(buyers.Enter());
  StagedFilePlanter planter(
      server.process.Pid(), saves.Path(fmt::format("accounts/{}.json.tmp", Planted)),
      [&](const std::string& path) { std::filesystem::create_symlink(outside.Path("account.json"), path); },
      true);
  OrderASave(0);
  const double start = SystemTime().Seconds();
  ASSERT_TRUE(WaitUntil([&] { return buyers.Buy(0), planter.Planted() > 0; }));
  buyers.Buy(BuyingSeconds - (SystemTime().Seconds() - start));
  EXPECT_EQ(planter.Planted(), 1);

  server.process.SendSignal(SIGTERM);
  ASSERT_TRUE(buyers.BuyUntilGone());
  EXPECT_EQ(server.process.WaitForExit(StopWithin), 0);
  ExpectSavedAsShown(buyers, stocked);
  EXPECT_TRUE(std::filesystem::is_regular_file(
      std::filesystem::symlink_status(saves.Path(fmt::format("accounts/{}.json", Planted)))));
  EXPECT_EQ(outside.Read("account.json"), theirs);
  EXPECT_THAT(server.process.Output(), Not(HasSubstr("kaldirilamayan")));
}

// A commit file that the server did not write, planted while it runs, is nobody's: the next save clears it,
// the link itself, and names it, and the stop ends with nothing written where the link led.
TEST_F(Headless, ALinkPlantedAtTheCommitFilesNameIsClearedAndTheStopEnds) {
  constexpr double BuyingSeconds = 12;
  constexpr double StopWithin = 20;
  const TempDir outside;
  const std::string theirs = R"({"replace":[],"remove":["accounts/1.json"]})";
  outside.Write("commit", theirs);
  const int stocked = WriteBuyersAccounts();
  RealServer server(saves);
  Buyers buyers(server, data);
  ASSERT_TRUE(buyers.Enter());
  std::filesystem::create_symlink(outside.Path("commit"), saves.Path("commit.pending"));
  buyers.Buy(BuyingSeconds);

  server.process.SendSignal(SIGTERM);
  ASSERT_TRUE(buyers.BuyUntilGone());
  EXPECT_EQ(server.process.WaitForExit(StopWithin), 0);
  ExpectSavedAsShown(buyers, stocked);
  EXPECT_THAT(
      server.process.Output(),
      HasSubstr("Saltmere: kayitlarin baglamadigi bir commit dosyasi silindi (duzenli dosya degil, bir "
                "baglanti): " +
                saves.Path("commit.pending")));
  EXPECT_EQ(outside.Read("commit"), theirs);
  EXPECT_FALSE(PathExists(saves.Path("commit.pending")));
}

// A donation to a fleet moves gold from an account to the fleets' file in one commit. The server dies the
// instant that commit stands, or once it has moved the account into place, and something takes the place of
// a staged copy: a FIFO, a link, a folder holding a file, or nothing, as when another program moves the copy
// away; or of both names of the copy. Each start after it carries out the whole commit, gives all of it up,
// named, or refuses, naming what to remove; with that removed, at most three times, and nothing put back, a
// start listens, and the account and the fleet hold between them the gold that they held before.
TEST_F(Headless, ADonationKilledOnceItsCommitStandsNeitherMakesNorLosesGold) {
  const auto fleetGold = [&] {
    return ParseJson<FleetsFile>(saves.Read("fleets.json")).value().fleets.at(0).gold;
  };
  constexpr int Donated = 1000;
  WriteAccount(saves, NewAccount(1));
  {
    RealServer server(saves);
    RemotePlayer player(server, data, NewAccount(1).username, 0);
    ASSERT_TRUE(Enters(player));
    player.net.Send(CmdFleetCreate, "Kara Bayrak", "KB", "");
    ASSERT_TRUE(Play(player, [&] { return Contains(saves.Read("fleets.json"), "Kara Bayrak"); }));
    server.process.SendSignal(SIGTERM);
    ASSERT_EQ(server.process.WaitForExit(), 0);
  }
  const std::string account = saves.Read("accounts/1.json");
  const std::string fleets = saves.Read("fleets.json");
  const int accountGold = SavedGold();
  const int64_t held = accountGold + fleetGold();

  const TempDir outside;
  outside.Write("theirs", fleets);
  const auto fifo = [](const std::string& path) {
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  };
  const auto link = [&](const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink(outside.Path("theirs"), path);
  };
  const auto full = [](const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    ASSERT_FALSE(WriteFile(path + "/kept", "theirs"));
  };
  const auto away = [](const std::string& path) { std::filesystem::remove(path); };
  const struct {
    const char* at;
    const char* what;
    std::function<void(const std::string& path)> take;
    // Whether the commit moved the account into place before the server died.
    bool accountMoved;
    // Whether its second name is taken too, so that the copy is found nowhere.
    bool both;
  } cases[] = {
      {"accounts/1.json", "a FIFO", fifo, false, false},
      {"accounts/1.json", "a link", link, false, false},
      {"accounts/1.json", "nothing", away, false, false},
      {"accounts/1.json", "a folder holding a file", full, false, false},
      {"fleets.json", "a FIFO", fifo, false, false},
      {"fleets.json", "a link", link, false, false},
      {"fleets.json", "nothing", away, false, false},
      {"fleets.json", "a FIFO", fifo, true, false},
      {"fleets.json", "nothing", away, true, false},
      {"fleets.json", "a link", link, true, false},
      {"accounts/1.json", "a FIFO", fifo, true, false},
      {"fleets.json", "a FIFO at both names", fifo, false, true},
  };
  for (const auto& [at, what, take, accountMoved, both] : cases) {
    SCOPED_TRACE(fmt::format("{} at {}.tmp{}", what, at, accountMoved ? " once the account moved" : ""));
    saves.Write("accounts/1.json", account);
    saves.Write("fleets.json", fleets);
    {
      std::vector<std::string> environment{std::string("LD_PRELOAD=") + KILL_ON_COMMIT,
                                           "SALTMERE_KILL_ON_COMMIT_OF=accounts/1.json fleets.json"};
      if (accountMoved) environment.emplace_back("SALTMERE_KILL_AFTER_MOVE_TO=/accounts/1.json");
      RealServer doomed(saves, {}, 0, environment);
      RemotePlayer player(doomed, data, NewAccount(1).username, 0);
      ASSERT_TRUE(Enters(player));
      player.net.Send(CmdFleetDonate, Fleets::DonateGold, Donated);
      ASSERT_TRUE(Play(player, [&] { return doomed.process.ExitCode().has_value(); }));
      ASSERT_EQ(doomed.process.ExitCode(), 128 + SIGKILL);
    }
    ASSERT_THAT(saves.Read("commit.pending"),
                testing::AllOf(HasSubstr("accounts/1.json"), HasSubstr("fleets.json")));
    EXPECT_EQ(SavedGold(), accountMoved ? accountGold - Donated : accountGold)
        << "it died where it was meant to";
    const std::string staged = saves.Path(std::string(at) + ".tmp");
    // Where the account has moved already, only something new can take the staged name.
    take(staged);
    if (both) take(staged + ".tmp");

    std::optional<RealServer> server;
    int refusals = 0;
    while (!server && refusals <= 3) {
      try {
        server.emplace(saves);
      } catch (const std::runtime_error& refused) {
        ++refusals;
        const std::string said = refused.what();
        EXPECT_THAT(said, HasSubstr("kaldirin: " + staged + ": ")) << said;
        // As it says: what stands in the way removed, and nothing put back.
        std::filesystem::remove_all(staged);
      }
    }
    ASSERT_TRUE(server) << "refused " << refusals << " times";
    EXPECT_EQ(SavedGold() + fleetGold(), held);
    EXPECT_EQ(fleetGold(), both ? 0 : Donated);
    if (both) {
      EXPECT_THAT(server->process.Output(), HasSubstr("Saltmere: yarim kalan commit birakildi"));
      EXPECT_THAT(server->process.Output(), HasSubstr(staged + ": "));
    }
    EXPECT_FALSE(PathExists(saves.Path("commit.pending")));
    server->process.SendSignal(SIGTERM);
    EXPECT_EQ(server->process.WaitForExit(), 0);
    EXPECT_EQ(SavedGold() + fleetGold(), held);
  }
  EXPECT_EQ(outside.Read("theirs"), fleets);
}

// What would fail every save, or carry out a commit file as another than it reads, keeps the server from
// listening, named; a folder at an account's name is named too, and the server starts without it.
TEST_F(Headless, WhatWouldFailEverySaveKeepsItFromListeningAndIsNamed) {
  const TempDir outside;
  outside.Write("file", "theirs");
  WriteAccount(saves, NewAccount(12));
  const struct {
    const char* path;
    std::function<void(const std::string& path)> plant;
    const char* says;
  } cases[] = {
      {"accounts", [](const std::string& path) { ASSERT_FALSE(WriteFile(path, "x")); },
       "klasor degil, bir dosya"},
      {"accounts", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "klasor degil, bir FIFO"},
      {"accounts",
       [&](const std::string& path) { std::filesystem::create_symlink(outside.Path("file"), path); },
       "klasor degil, bir baglanti ve ardinda bir dosya"},
      {"chat", [](const std::string& path) { ASSERT_FALSE(WriteFile(path, "x")); },
       "klasor degil, bir dosya"},
      {"commit.pending",
       [](const std::string& path) {
         ASSERT_FALSE(WriteFile(path, R"({"replace":[],"remove":["accounts/12.json\u0000.bak"]})"));
       },
       "denetim karakteri olan bir ad: accounts/12.json\\u0000.bak"},
  };
  const std::string accounts = saves.Path("accounts");
  std::filesystem::rename(accounts, outside.Path("accounts"));
  for (const auto& [path, plant, says] : cases) {
    plant(saves.Path(path));
    if (std::string_view(path) != "accounts") std::filesystem::rename(outside.Path("accounts"), accounts);
    ChildProcess start(
        {RealServer::Program(), "-server", "-saveDir", saves.Path(), "-bind", "127.0.0.1", "-port", "0"});
    EXPECT_EQ(start.WaitForExit(), 1) << path;
    EXPECT_THAT(start.Output(), HasSubstr(saves.Path(path) + ": " + says));
    EXPECT_THAT(start.Output(), Not(HasSubstr("dinleniyor")));
    // A start that refuses one folder still makes those that are missing.
    for (const std::string& made : {std::string(path), std::string("chat")})
      std::filesystem::remove_all(saves.Path(made));
    if (std::string_view(path) != "accounts") std::filesystem::rename(accounts, outside.Path("accounts"));
  }
  std::filesystem::rename(outside.Path("accounts"), accounts);
  EXPECT_TRUE(saves.Has("accounts/12.json"));
  EXPECT_EQ(outside.Read("file"), "theirs");

  saves.Write("accounts/13.json/kept", "theirs");
  RealServer server(saves);
  EXPECT_THAT(server.process.Output(),
              HasSubstr("Saltmere: hesap dosyasi okunamadi " + saves.Path("accounts/13.json") + ": "));
  server.process.SendSignal(SIGTERM);
  EXPECT_EQ(server.process.WaitForExit(), 0);
  EXPECT_EQ(saves.Read("accounts/13.json/kept"), "theirs");
}

// Anyone who may write the folder can leave a link to a device, or a file longer than any save, at a save's
// name: each is named as a file that cannot be read is, and never read. A store's file is set aside for a new
// one, and an account's stays in place, where it keeps its id taken.
TEST_F(Headless, ASaveThatIsNoRegularFileOrLongerThanAnySaveIsNamedAndNeverRead) {
  const auto zero = [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); };
  const auto sparse = [](const std::string& path) {
    ASSERT_FALSE(WriteFile(path, ""));
    ASSERT_EQ(truncate(path.c_str(), off_t{1} << 32), 0);
  };
  const struct {
    const char* name;
    std::function<void(const std::string& path)> plant;
    std::string says;
    bool setAside;
  } cases[] = {
      {"accounts/5.json", zero, "Saltmere: hesap dosyasi okunamadi {}: duzenli dosya degil, bir baglanti",
       false},
      {"economy.json", zero, "Saltmere: economy.json okunamadi: duzenli dosya degil, bir baglanti", true},
      {"chat/private.json", zero,
       "Saltmere: sohbet kaydi okunamadi chat/private.json: duzenli dosya degil, bir baglanti", true},
      {"accounts/6.json", sparse, "Saltmere: hesap dosyasi okunamadi {}: dosya cok buyuk, en fazla ", false},
      {"fleets.json", sparse, "Saltmere: filo kaydi okunamadi: dosya cok buyuk, en fazla ", true},
  };
  for (const auto& [name, plant, says, setAside] : cases) {
    const TempDir dir;
    std::filesystem::create_directories(dir.Path("accounts"));
    std::filesystem::create_directories(dir.Path("chat"));
    const std::string path = dir.Path(name);
    plant(path);
    const std::optional<FileIdentity> planted = IdentityAt(path);
    RealServer server(dir);
    EXPECT_THAT(server.process.Output(), HasSubstr(fmt::format(fmt::runtime(says), path))) << name;
    server.process.SendSignal(SIGTERM);
    EXPECT_EQ(server.process.WaitForExit(), 0) << name << ": " << server.process.Output();
    if (setAside) {
      EXPECT_THAT(server.process.Output(), HasSubstr("Saltmere: dosya kenara alindi: " + path + ".bad-"))
          << name;
      EXPECT_NE(IdentityAt(path), planted) << name << ": a new file takes its place";
    } else {
      EXPECT_EQ(IdentityAt(path), planted) << name << ": the account's file stays where it is";
    }
  }
}

}  // namespace
}  // namespace saltmere

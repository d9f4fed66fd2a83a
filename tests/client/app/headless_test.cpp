#include <gmock/gmock.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>

#include "game/data/game_data.h"
#include "game/social/fleet_protocol.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "support/game/real_server.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::HasSubstr;

class Headless : public testing::Test {
 protected:
  static bool Play(RemotePlayer& player, const std::function<bool()>& done) {
    return WaitUntil([&] { return player.Frame(), done(); });
  }
  static bool Enters(RemotePlayer& player) {
    return Play(player, [&] { return player.Ship() || player.Gone(); }) && player.Ship();
  }
  int SavedGold() const { return ParseJson<PlayerAccount>(saves.Read("accounts/1.json")).value().gold; }

  TempDir saves;
  GameData data;
};

TEST_F(Headless, TheAdminsFirstPasswordOutlastsEitherQuitSignal) {
  for (const int signal : {SIGTERM, SIGINT}) {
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
                    "bekleyen 2 dosya (accounts/1.json, fleets.json): accounts/1.json: ");
  }));
  EXPECT_EQ(SavedGold(), 1'000'000);
  EXPECT_THAT(saves.Read("fleets.json"), testing::Not(HasSubstr("Kara Bayrak")));

  setRoom(RLIM_INFINITY);
  EXPECT_TRUE(Play(player, [&] { return Contains(saves.Read("fleets.json"), "Kara Bayrak"); }));
  EXPECT_EQ(SavedGold(), 700'000);
}

// A full disk is a small memory file system filled up, which only root may mount.
TEST_F(Headless, AKeyMadeOnAFullDiskIsSavedOnceThereIsRoomAndServedAgainAfterARestart) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system to fill up needs root";
  if (mount("tmpfs", saves.Path().c_str(), "tmpfs", 0, "size=512k") != 0)
    GTEST_SKIP() << "no file system to fill up may be mounted here: " << std::strerror(errno);
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } const unmount{saves.Path()};
  EXPECT_TRUE(WriteFile(saves.Path("filler"), std::string(1 << 20, 'x'))) << "the disk is full";

  std::string first;
  {
    RealServer server(saves);
    first = server.fingerprint;
    const std::string log = server.process.Output();
    EXPECT_THAT(log, HasSubstr("Saltmere: sifreleme anahtari dosyasi kullanilamadi, gecici anahtar: "));
    EXPECT_THAT(log, HasSubstr("GECICI anahtar parmak izi " + first));
    EXPECT_FALSE(saves.Has("server-keys.json") || saves.Has("server-keys.json.tmp"));

    std::filesystem::remove(saves.Path("filler"));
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

}  // namespace
}  // namespace saltmere

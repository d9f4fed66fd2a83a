/*
 * Drives a running server from outside through its control folder: JSON orders go into control/in,
 * results are appended to control/out.log, and the server's state is read from
 * control/status.json. The fixture writes an order, runs frames until the log grows, and compares
 * the text that was added. Other tests replace parts of the folder with links, FIFOs, oversized
 * files or blocked saves and check that frames go on and that nothing outside the folder is
 * changed. The last test has no fixture, because its links must be in place before the server
 * starts.
 */
#include "game/host/server_control.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>

#include "game/account/server_config.h"
#include "game/social/protocol.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/game/test_world.h"
#include "support/log_capture.h"
#include "support/wait.h"

namespace saltmere {
namespace {

// Holds a world with one player at sea. The helpers rely on the log growing at its end, so the
// text past the old size is the answer to the latest order.
class ServerControlTest : public testing::Test {
 protected:
  // Returns what the log gained once the file that `drop` made was handled.
  std::string AnswerTo(const std::function<void()>& drop) {
    const size_t before = world.dir.Read("control/out.log").size();
    drop();
    // Returns as soon as the log grows. If 2.2 seconds pass without an answer, the substring is
    // empty and the caller's comparison fails.
    world.RunUntil([&] { return world.dir.Read("control/out.log").size() > before; }, 2.2s);
    return world.dir.Read("control/out.log").substr(before);
  }
  std::string Order(const std::string& json) {
    // The same file name serves for each order, so an earlier one must have been consumed before
    // the next is written.
    return AnswerTo([&] { world.dir.Write("control/in/order.json", json); });
  }

  bool AwaitStatus(const std::function<bool(const ServerStatus&)>& holds) {
    return WaitUntil([&] {
      world.Step();
      const auto status = ParseJson<ServerStatus>(world.dir.Read("control/status.json"));
      // A status file that is missing or does not parse counts as not yet there: the predicate is
      // skipped and another frame is run.
      return status && holds(*status);
    });
  }

  TestWorld world;
  // Declared after world, because its initializer joins through it. As the first to join, Kaptan
  // has ID 1, which the orders below use.
  TestClient& kaptan = world.Join("Kaptan");
};

TEST_F(ServerControlTest, BansAndUnbansAPlayerAtSea) {
  EXPECT_FALSE(world.dir.Has("control/in"));
  // The world's clock stands at 15:00, so a ban of two hours ends at 17:00. The whole line is
  // compared, which also shows that the log held nothing before.
  EXPECT_EQ(Order(R"({"cmd":"ban","id":1,"hours":2})"),
            "[01.03 15:00] Kaptan (ID 1) 2 saat banlandı (01.03.2026 17:00 tarihine kadar).\n");
  EXPECT_EQ(world.SavedAccount(1).banBy, "Sunucu Kontrol");
  // The ban is stored at once, but the player is put out a little later: still in the game after
  // 1.3 seconds, and gone before the login 0.3 seconds after that.
  world.Run(1.3s);
  EXPECT_TRUE(kaptan.InGame());
  world.Run(0.3s);
  TestClient& again = world.Connect("Kaptan");
  world.Run(0.3s);
  EXPECT_EQ(again.login.LastError, "Hesabın 01.03.2026 17:00 tarihine kadar banlı.");
  // Nobody is online, yet two accounts are counted: a ban shuts Kaptan out without deleting the
  // account.
  EXPECT_TRUE(
      AwaitStatus([](const ServerStatus& status) { return status.online == 0 && status.accounts == 2; }));

  Order(R"({"cmd":"unban","id":1})");
  EXPECT_TRUE(world.Join("Kaptan").InGame());
}

TEST_F(ServerControlTest, AnswersEveryFileAndConsumesIt) {
  // Both references follow the live recordings, so they have to be taken before the orders run and
  // are read after the kick.
  const auto& lines = kaptan.Record(TargetChatRpc);
  const auto& announcements = kaptan.Record(TargetAnnounceRpc);
  // Names of commands are case-sensitive, so "Save" is unknown. Text of mere white space counts as
  // empty, 400 letters are cut to 300, and 99,999 seconds to the 86,400 of a day. An announcement
  // without seconds takes the current one down. The kick stands last, since Kaptan has to be there
  // to receive the lines before it.
  const std::pair<std::string, std::string> answers[] = {
      {R"({"cmd":"ban","id":999})", "ADMIN banlanamaz."},
      {R"({"cmd":"unban","id":5})", "ID 5 bulunamadı."},
      {R"({"cmd":"kick","id":999})", "ID 999 oyunda değil."},
      {R"({"cmd":"Save"})", "Bilinmeyen komut: Save"},
      {R"({"cmd":"sa)", "Komut okunamadı."},
      {R"({"cmd":"ban","id":"bir"})", "Hata: "},
      {R"({"cmd":"chat","text":" "})", "Sohbet duyurusu boş."},
      {R"({"cmd":"chat","text":")" + std::string(400, 'a') + "\"}",
       "gönderildi: " + std::string(300, 'a') + "\n"},
      {R"({"cmd":"announce","seconds":5,"text":"\n"})", "Ekran duyurusu boş."},
      {R"({"cmd":"announce","seconds":99999,"text":"Bakım"})", "Ekran duyurusu (86400 sn): Bakım"},
      {R"({"cmd":"announce","text":"Bakım"})", "Ekran duyurusu kaldırıldı."},
      {R"({"cmd":"chatopen"})", "Sohbet açıldı."},
      {R"({"cmd":"kick","id":1,"text":"Dur"})", "Kaptan (ID 1) oyundan atıldı."},
  };
  for (const auto& [json, answer] : answers) {
    EXPECT_THAT(Order(json), testing::HasSubstr(answer));
    EXPECT_FALSE(world.dir.Has("control/in/order.json"));
  }
  // Like a ban, a kick takes effect after a short delay, so the player is given time to leave
  // before the checks.
  world.Run(2s);
  EXPECT_EQ(kaptan.LastToast(), "Oyundan atıldın: Dur");
  EXPECT_FALSE(kaptan.InGame());
  EXPECT_EQ(std::get<0>(lines.at(0)).from, "DUYURU");
  EXPECT_EQ(std::get<0>(lines.at(1)).text, "Sohbet yeniden açıldı.");
  EXPECT_THAT(announcements, testing::ElementsAre(std::tuple("Bakım", 86400.0f), std::tuple("", 0.0f)));
}

// Only a plain file of the folder is an order. A link runs nothing, wherever it points, and what could block
// or never end is not read, nor is a file over the cap: each is answered and taken away, its target kept.
TEST_F(ServerControlTest, RunsOnlyPlainFilesAndNeverReadsMoreThanTheCap) {
  constexpr size_t Cap = 1 << 20;
  world.dir.Write("outside.json", R"({"cmd":"chatclose"})");
  std::filesystem::create_directories(world.dir.Path("control/in"));
  const auto in = [&](const std::string& name) { return world.dir.Path("control/in/" + name); };
  // Appends spaces, which JSON allows after its value, so the order stays valid at the new size.
  // The size must not be below the text's own length, or the unsigned subtraction would wrap
  // around.
  const auto padded = [](std::string json, size_t size) { return json.append(size - json.size(), ' '); };
  // The refused orders, and the file that link.json leads to, carry chatclose, so one that ran
  // after all would show as a closed chat. The drops return void, as the ASSERT macros inside them
  // require.
  const std::pair<std::function<void()>, std::string> answers[] = {
      {[&] { ASSERT_EQ(symlink(world.dir.Path("outside.json").c_str(), in("link.json").c_str()), 0); },
       "Hata: link.json bir bağlantı, izlenmedi.\n"},
      {[&] { ASSERT_EQ(symlink("/dev/zero", in("zero.json").c_str()), 0); },
       "Hata: zero.json bir bağlantı, izlenmedi.\n"},
      {[&] { ASSERT_EQ(mkfifo(in("pipe.json").c_str(), 0600), 0); },
       "Hata: pipe.json düz bir dosya değil, okunmadı.\n"},
      {[&] {
         // No frame runs between the write and the resize, so the server does not meet the file
         // while it is still small.
         world.dir.Write("control/in/huge.json", R"({"cmd":"chatclose"})");
         std::filesystem::resize_file(in("huge.json"), 400 << 20);
       },
       "Hata: huge.json 1.048.576 bayttan büyük, okunmadı.\n"},
      {[&] { world.dir.Write("control/in/long.json", padded(R"({"cmd":"chatclose"})", Cap + 1)); },
       "Hata: long.json 1.048.576 bayttan büyük, okunmadı.\n"},
      {[&] { world.dir.Write("control/in/full.json", padded(R"({"cmd":"chat","text":"Bakım"})", Cap)); },
       "Sohbet duyurusu gönderildi: Bakım\n"},
  };
  for (const auto& [drop, answer] : answers) {
    EXPECT_THAT(AnswerTo(drop), testing::EndsWith(answer));
  }
  EXPECT_TRUE(std::filesystem::is_empty(world.dir.Path("control/in")));
  EXPECT_FALSE(world.Context().config.ChatClosed());
  EXPECT_EQ(world.dir.Read("outside.json"), R"({"cmd":"chatclose"})");
}

// Files just under the cap, each one a mebibyte: a pass reads one, and leaves the rest in the order of their
// names to the next frame's.
TEST_F(ServerControlTest, APassReadsAboutAMebibyteAndLeavesTheRestInOrder) {
  constexpr size_t Cap = 1 << 20;
  const std::string texts[] = {"Bir", "Iki", "Uc"};
  for (const std::string& text : texts) {
    std::string json = R"({"cmd":"chat","text":")" + text + "\"}";
    // Each file is one byte short of the cap, so two of them together far exceed the mebibyte that
    // a pass reads.
    world.dir.Write("control/in/" + text + ".json", json.append(Cap - 1 - json.size(), ' '));
  }
  // The log ends with a line break, after which Split yields one empty part; subtracting it leaves
  // the number of lines.
  const auto lines = [&] { return Split(world.dir.Read("control/out.log"), '\n').size() - 1; };
  // Stops at the very frame that made the first pass, so that the loop below can follow the others
  // frame by frame.
  for (int frame = 0; frame < 100 && !world.dir.Has("control/out.log"); ++frame) world.Step();
  for (size_t pass = 1; pass <= 3; ++pass) {
    EXPECT_EQ(lines(), pass);
    // "Uc" sorts last, so its file stays through passes 1 and 2 and is gone after the third.
    EXPECT_EQ(world.dir.Has("control/in/Uc.json"), pass < 3);
    world.Step();
  }
  EXPECT_THAT(world.dir.Read("control/out.log"),
              testing::ContainsRegex("gönderildi: Bir\n.*gönderildi: Iki\n.*gönderildi: Uc\n$"));
}

// A folder of orders that is a link to another is not read, and the log says so once.
TEST_F(ServerControlTest, AFolderOfOrdersThatLinksElsewhereIsNotRead) {
  const LogCapture log;
  world.dir.Write("elsewhere/order.json", R"({"cmd":"chatclose"})");
  std::filesystem::create_directories(world.dir.Path("control"));
  ASSERT_EQ(symlink(world.dir.Path("elsewhere").c_str(), world.dir.Path("control/in").c_str()), 0);
  // An order is answered within 2.2 seconds, so 4.5 seconds give the server time to meet the link
  // more than once, and still one line is logged.
  world.Run(4.5s);
  EXPECT_EQ(log.CountOf("Saltmere KONTROL: "), 1);
  EXPECT_TRUE(log.Has("bir baglanti, izlenmedi"));
  EXPECT_TRUE(world.dir.Has("elsewhere/order.json"));
  EXPECT_FALSE(world.Context().config.ChatClosed());
}

// The operator's out.log may be anything, a FIFO that nobody reads among it: its result is lost, never the
// frame.
TEST_F(ServerControlTest, AnOutLogThatNobodyReadsHoldsUpNoFrame) {
  const LogCapture log;
  std::filesystem::create_directories(world.dir.Path("control"));
  // Opening a FIFO for writing normally blocks until somebody opens it for reading, which nobody
  // does here; a server that waited would not get through the run below.
  ASSERT_EQ(mkfifo(world.dir.Path("control/out.log").c_str(), 0600), 0);
  world.dir.Write("control/in/order.json", R"({"cmd":"chatclose"})");
  world.Run(4.5s);
  EXPECT_TRUE(world.Context().config.ChatClosed());
  EXPECT_TRUE(log.Has("ServerControl komut: "));
}

TEST_F(ServerControlTest, ResultsKeepTheOrderOfTheNamesAndNeverHideAFailedSave) {
  // b is written before a, so the expected order of the results can come from the names but not
  // from the time of writing.
  world.dir.Write("control/in/b.json", R"({"cmd":"b"})");
  world.dir.Write("control/in/a.json", R"({"cmd":"save"})");
  world.Run(2.2s);
  EXPECT_EQ(world.dir.Read("control/out.log"),
            "[01.03 15:00] Oyundaki herkes kaydedildi.\n[01.03 15:00] Bilinmeyen komut: b\n");

  // Kaptan's account cannot be stored from here on, so saving everyone has to report an error
  // instead of success.
  world.dir.BlockSaves("accounts/1.json");
  EXPECT_THAT(Order(R"({"cmd":"save"})"), testing::HasSubstr("Hata: "));
}

TEST_F(ServerControlTest, TheStatusListsThePlayersByIdAndItsFailureHoldsUpNoSave) {
  world.JoinAdmin();
  world.Join("Ali");
  EXPECT_TRUE(AwaitStatus([](const ServerStatus& status) {
    // The count is tested first, which keeps the indexes below it in range. The admin joined
    // before Ali but is listed after, so the list does not follow the order of joining.
    return status.online == 3 && status.players[1].name == "Ali" && status.players[1].map == "Harita 1-1" &&
           status.players[2].admin && status.fps == 30;
  }));

  // A folder that stays unwritable is told of once, and its end once.
  const std::string path = world.dir.Path("control/status.json");
  const std::string failing = "Saltmere: durum dosyasi yazilamadi " + path + ": ";
  const std::string written = "Saltmere: durum dosyasi yeniden yazildi: " + path;
  world.dir.BlockSaves("control/status.json");
  EXPECT_TRUE(WaitUntil([&] {
    world.Step();
    return world.log.Has(failing);
  }));
  // Twelve seconds leave room for further failed attempts, none of which may add a second line.
  world.Run(12s);
  EXPECT_EQ(world.log.CountOf(failing), 1);
  world.dir.UnblockSaves("control/status.json");
  EXPECT_TRUE(WaitUntil([&] {
    world.Step();
    return world.log.Has(written);
  }));
  world.Run(12s);
  // One line for the failure and one for the recovery make 2; a repeat of either would show here.
  EXPECT_EQ(world.log.CountOf(failing) + world.log.CountOf(written), 2);
  EXPECT_TRUE(world.Server().Stop());
}

// Nothing planted at the names of the lock or of the status's staged copy is written through: a link at
// either is removed itself, never what it leads to, and the server plays on.
TEST(ServerFolderTest, NeitherTheLockNorTheStatusIsWrittenThroughALink) {
  const TempDir outside;
  const std::string account = R"({"id":1,"username":"Kaptan","gold":999999999})";
  outside.Write("1.json", account);
  const auto linkAt = [&](std::string name) {
    return [&outside, name](const TempDir& dir) {
      // The folder of a nested name such as control/status.json.tmp has to exist before a link can
      // be made in it.
      std::filesystem::create_directories(FolderOf(dir.Path(name)));
      std::filesystem::create_symlink(outside.Path("1.json"), dir.Path(name));
    };
  };
  // Runs the preparation on the world's folder before the server uses it, so both links are there
  // when the lock is taken and the status is first staged.
  TestWorld world({.prepare = [&](const TempDir& dir) {
    linkAt("server.lock")(dir);
    linkAt("control/status.json.tmp")(dir);
  }});
  world.Join("Kaptan");
  world.Run(7s);
  EXPECT_TRUE(WaitUntil([&] {
    world.Step();
    return ParseJson<ServerStatus>(world.dir.Read("control/status.json")).has_value();
  }));
  EXPECT_TRUE(world.Server().Stop());
  EXPECT_EQ(outside.Read("1.json"), account);
  for (const char* name : {"server.lock", "control/status.json"}) {
    // symlink_status looks at the name itself, so a link left in place would not pass as the
    // regular file that it leads to.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(world.dir.Path(name))))
        << name;
  }
}

}  // namespace
}  // namespace saltmere

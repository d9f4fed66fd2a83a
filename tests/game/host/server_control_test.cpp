#include "game/host/server_control.h"

#include <gmock/gmock.h>

#include "game/social/protocol.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/game/test_world.h"
#include "support/wait.h"

namespace saltmere {
namespace {

class ServerControlTest : public testing::Test {
 protected:
  // Returns what the log gained.
  std::string Order(const std::string& json) {
    const size_t before = world.dir.Read("control/out.log").size();
    world.dir.Write("control/in/order.json", json);
    world.RunUntil([&] { return world.dir.Read("control/out.log").size() > before; }, 2.2s);
    return world.dir.Read("control/out.log").substr(before);
  }

  bool AwaitStatus(const std::function<bool(const ServerStatus&)>& holds) {
    return WaitUntil([&] {
      world.Step();
      const auto status = ParseJson<ServerStatus>(world.dir.Read("control/status.json"));
      return status && holds(*status);
    });
  }

  TestWorld world;
  TestClient& kaptan = world.Join("Kaptan");
};

TEST_F(ServerControlTest, BansAndUnbansAPlayerAtSea) {
  EXPECT_FALSE(world.dir.Has("control/in"));
  EXPECT_EQ(Order(R"({"cmd":"ban","id":1,"hours":2})"),
            "[01.03 15:00] Kaptan (ID 1) 2 saat banlandı (01.03.2026 17:00 tarihine kadar).\n");
  EXPECT_EQ(world.SavedAccount(1).banBy, "Sunucu Kontrol");
  world.Run(1.3s);
  EXPECT_TRUE(kaptan.InGame());
  world.Run(0.3s);
  TestClient& again = world.Connect("Kaptan");
  world.Run(0.3s);
  EXPECT_EQ(again.login.LastError, "Hesabın 01.03.2026 17:00 tarihine kadar banlı.");
  EXPECT_TRUE(
      AwaitStatus([](const ServerStatus& status) { return status.online == 0 && status.accounts == 2; }));

  Order(R"({"cmd":"unban","id":1})");
  EXPECT_TRUE(world.Join("Kaptan").InGame());
}

TEST_F(ServerControlTest, AnswersEveryFileAndConsumesIt) {
  const auto& lines = kaptan.Record(TargetChatRpc);
  const auto& announcements = kaptan.Record(TargetAnnounceRpc);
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
  world.Run(2s);
  EXPECT_EQ(kaptan.LastToast(), "Oyundan atıldın: Dur");
  EXPECT_FALSE(kaptan.InGame());
  EXPECT_EQ(std::get<0>(lines.at(0)).from, "DUYURU");
  EXPECT_EQ(std::get<0>(lines.at(1)).text, "Sohbet yeniden açıldı.");
  EXPECT_THAT(announcements, testing::ElementsAre(std::tuple("Bakım", 86400.0f), std::tuple("", 0.0f)));
}

TEST_F(ServerControlTest, ResultsKeepTheOrderOfTheNamesAndNeverHideAFailedSave) {
  world.dir.Write("control/in/b.json", R"({"cmd":"b"})");
  world.dir.Write("control/in/a.json", R"({"cmd":"save"})");
  world.Run(2.2s);
  EXPECT_EQ(world.dir.Read("control/out.log"),
            "[01.03 15:00] Oyundaki herkes kaydedildi.\n[01.03 15:00] Bilinmeyen komut: b\n");

  world.dir.BlockSaves("accounts/1.json");
  EXPECT_THAT(Order(R"({"cmd":"save"})"), testing::HasSubstr("Hata: "));
}

TEST_F(ServerControlTest, TheStatusListsThePlayersByIdAndItsFailureHoldsUpNoSave) {
  world.JoinAdmin();
  world.Join("Ali");
  EXPECT_TRUE(AwaitStatus([](const ServerStatus& status) {
    return status.online == 3 && status.players[1].name == "Ali" && status.players[1].map == "Harita 1-1" &&
           status.players[2].admin && status.fps == 30;
  }));

  world.dir.BlockSaves("control/status.json");
  EXPECT_TRUE(WaitUntil([&] {
    world.Step();
    return world.log.Has("ServerControl durum: ");
  }));
  EXPECT_TRUE(world.Server().Stop());
}

}  // namespace
}  // namespace saltmere

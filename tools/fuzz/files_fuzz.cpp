// The server's start, and a player's login, on a save folder in which one file has been tampered with, or
// with an operator's order in the control folder.
#include "fuzz/fuzz_input.h"
#include "game/ecoedit/protocol.h"
#include "game/social/fleet_protocol.h"
#include "game/social/protocol.h"
#include "game/trade/protocol.h"
#include "platform/core/files.h"

namespace saltmere {
namespace {

// Ali's id is 1.
constexpr std::array Orders{R"({"cmd":"ban","id":1,"hours":2})",
                            R"({"cmd":"unban","id":1})",
                            R"({"cmd":"kick","id":1,"text":"bir dakika"})",
                            R"({"cmd":"save"})",
                            R"({"cmd":"chat","text":"Herkese selam"})",
                            R"({"cmd":"announce","seconds":30,"text":"Bakım var"})",
                            R"({"cmd":"chatclose"})"};

// The files of a world that has been played in, by name.
struct GoodFolder {
  GoodFolder() {
    TestWorld world({.populate = true});
    TestClient& ali = world.Join("Ali");
    ali.OnServer().coral = 1'000'000;
    ali.Send(CmdFleetCreate, "Alp Filosu", "ALP", "");
    ali.Send(CmdMuzayedeListCannon, 0, 1, 1000);
    ali.Send(CmdAuctionBid, 0, 0, 500'000);
    world.Join("Veli").Send(CmdChatPrivate, "Ali", "selam");
    world.Restart();
    for (const char* order : Orders) files.emplace_back("control/in/order.json", order);
    for (const char* folder : {"", "accounts", "chat"}) {
      for (const std::string& path : ListFiles(world.dir.Path(folder), ".json")) {
        const std::string name = JoinPath(folder, path.substr(path.rfind('/') + 1));
        files.emplace_back(name, world.dir.Read(name));
      }
    }
  }

  std::vector<std::pair<std::string, std::string>> files;
};

}  // namespace

void Fuzz(FuzzInput input) {
  static const GoodFolder good;
  auto files = good.files;
  auto& [victimName, victim] = files[input.Below(files.size())];
  while (input.HasMore()) Tamper(victim, input);

  TestWorld world({.populate = true, .prepare = [&](const TempDir& dir) {
                     for (const auto& [name, text] : files) dir.Write(name, text);
                   }});
  if (victimName == "economy.json") world.JoinAdmin().Send(CmdAdminEconomySave, {victim});
  world.Connect("Ali");
  // The control folder is read every two seconds.
  world.Run(victimName.starts_with("control/") ? 2.5s : 0.3s);
  world.Skip(2h);
  world.Server().Stop();
}

}  // namespace saltmere

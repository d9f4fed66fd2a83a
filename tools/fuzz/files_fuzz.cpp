// The server's start, and a player's login, on a save folder in which one file has been tampered with.
#include "fuzz/fuzz_input.h"
#include "game/ecoedit/protocol.h"
#include "game/social/fleet_protocol.h"
#include "game/social/protocol.h"
#include "game/trade/protocol.h"
#include "platform/core/files.h"

namespace saltmere {
namespace {

constexpr std::array OddValues{"-1",
                               "0",
                               "1",
                               "7",
                               "255",
                               "2147483647",
                               "-2147483648",
                               "9223372036854775807",
                               "-9223372036854775808",
                               "1e308",
                               "-1e39",
                               "0.5",
                               "null",
                               "true",
                               "\"\"",
                               "\"../x\"",
                               "[]",
                               "{}",
                               "[{}]",
                               "[-1,2147483647]"};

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
    for (const char* folder : {"", "accounts", "chat"}) {
      for (const std::string& path : ListFiles(world.dir.Path(folder), ".json")) {
        const std::string name = JoinPath(folder, path.substr(path.rfind('/') + 1));
        files.emplace_back(name, world.dir.Read(name));
      }
    }
  }

  std::vector<std::pair<std::string, std::string>> files;
};

// Most edits keep the text JSON, so that they get past the parser and reach the rules.
void Tamper(std::string& text, FuzzInput& input) {
  const size_t from = text.size() * input.Below(65536) / 65536;
  const size_t choice = input.Below(OddValues.size() + 1);
  if (choice == OddValues.size()) {
    const size_t replaced = input.Byte();
    text.replace(from, replaced, input.Piece());
    return;
  }
  const size_t before = text.find_first_of(":[,", from);
  const size_t start = before == std::string::npos ? before : text.find_first_not_of(" \n", before + 1);
  if (start == std::string::npos || text[start] == '{' || text[start] == '[') return;
  const size_t end = text.find_first_of(",]}:\n", start);
  if (end != std::string::npos && text[end] != ':') text.replace(start, end - start, OddValues[choice]);
}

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
  world.Run(0.3s);
  world.Skip(2h);
  world.Server().Stop();
}

}  // namespace saltmere

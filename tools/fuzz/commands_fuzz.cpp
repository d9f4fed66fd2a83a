// Every command, with any arguments that can be read, from a player, a sub-administrator and the ADMIN.
#include <algorithm>

#include "fuzz/fuzz_input.h"
#include "game/data/currency.h"

namespace saltmere {
namespace {

struct Sea {
  Sea() {
    for (const auto& [id, command] : world.Context().net.Commands()) commands.push_back(&command);
    std::ranges::sort(commands, {}, [](const auto* command) { return std::string_view(command->name); });
    for (TestClient* client : senders) {
      for (const Currency currency : Currencies) client->OnServer().Wallet(currency) = IntMax - 1000;
    }
  }

  bool Usable() const { return std::ranges::all_of(senders, &TestClient::InGame); }

  TestWorld world{{.populate = true}};
  // By rank.
  std::array<TestClient*, 3> senders{&world.Join("Ali"), &world.JoinSubAdmin("Veli"), &world.JoinAdmin()};
  std::vector<const NetServer::CommandInfo*> commands;
};

// A command runs only on arguments that end where its message does, so find that end.
void RunOnPrefix(const NetServer::CommandInfo& command, NetObject& player, std::string_view bytes) {
  for (size_t length = 0; length <= bytes.size(); ++length) {
    WireReader in(bytes.substr(0, length));
    command.run(player, in);
    if (!in.Failed()) return;
  }
}

void CheckPurse(const ShipCombat& ship) {
  for (const Currency currency : Currencies) {
    if (ship.Balance(currency) < 0) throw std::logic_error("a balance has gone below zero");
  }
}

}  // namespace

void Fuzz(FuzzInput input) {
  Sea& sea = SharedScene<Sea>();
  while (input.HasMore() && sea.Usable()) {
    const NetServer::CommandInfo& command = *sea.commands[input.Below(sea.commands.size())];
    const size_t leastRank = static_cast<size_t>(command.sender);
    ShipCombat& ship = sea.senders[leastRank + input.Below(sea.senders.size() - leastRank)]->OnServer();
    RunOnPrefix(command, ship.Whole(), input.Piece());
    CheckPurse(ship);
    sea.world.Step();
  }
  for (TestClient* client : sea.senders) client->toasts.clear();
  sea.world.log.Clear();
}

}  // namespace saltmere

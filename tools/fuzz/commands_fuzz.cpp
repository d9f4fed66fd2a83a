// Every command, with any arguments that can be read, from a player, a sub-administrator and the ADMIN;
// and with the costliest that a message can carry: the longest strings, the longest lists, the farthest
// goals.
#include <algorithm>

#include "fuzz/fuzz_input.h"
#include "game/data/currency.h"
#include "game/world/map_data.h"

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

// What a player's message may hold after its type and command id.
constexpr size_t MaxArguments = 4 * MaxWireString;

// One argument at its costliest, or a few bytes of the input, as the input chooses.
void AppendCostly(std::string& bytes, FuzzInput& input, const ShipCombat& ship) {
  WireWriter out(bytes);
  const size_t room = MaxArguments - std::min(bytes.size(), MaxArguments);
  switch (input.Below(6)) {
    case 0: {
      // The longest string, of a letter that takes two bytes and one unit.
      std::string text;
      for (size_t i = 0; i < std::min(room, MaxWireString) / 2; ++i) text += "ş";
      out.Write(text);
      break;
    }
    case 1: {
      // The longest list: as many elements as bytes remain, each an empty string or a zero.
      const size_t count = room / 3;
      out.VarUnsigned(count + 1);
      bytes.append(2 * count, '\0');
      break;
    }
    case 2: {
      // A far corner of the sender's map, or just beyond it.
      const MapInfo& map = MapData::Get(ship.Map());
      const float beyond = input.Byte() % 2 ? 0 : 5;
      const bool east = input.Byte() % 2, north = input.Byte() % 2;
      out.Write(Vec3(east ? map.MaxX() + beyond : map.MinX() - beyond, 0,
                     north ? map.MaxZ() + beyond : map.MinZ() - beyond));
      break;
    }
    case 3: out.Write(int64_t{IntMax} * (input.Byte() % 2 ? 1 : -1)); break;
    case 4: out.VarUnsigned(input.Byte()); break;
    default: out.Raw(input.Piece());
  }
}

// The arguments are built piece by piece, and the command is tried on each length at which a piece ends.
void RunCostly(const NetServer::CommandInfo& command, ShipCombat& ship, FuzzInput& input) {
  std::string bytes;
  std::vector<size_t> ends{0};
  for (int pieces = 1 + input.Below(5); pieces > 0; --pieces) {
    AppendCostly(bytes, input, ship);
    ends.push_back(std::min(bytes.size(), MaxArguments));
  }
  for (const size_t end : ends) {
    WireReader in(std::string_view(bytes).substr(0, end));
    command.run(ship.Whole(), in);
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
    if (input.Byte() % 4 == 0) {
      RunCostly(command, ship, input);
    } else {
      RunOnPrefix(command, ship.Whole(), input.Piece());
    }
    CheckPurse(ship);
    sea.world.Step();
  }
  for (TestClient* client : sea.senders) client->toasts.clear();
  sea.world.log.Clear();
}

}  // namespace saltmere

// Kills a real server again and again while its players trade, and after each kill counts every coin,
// cannon and design in its files.
//
// usage: soak [KILLS]
#include <signal.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "game/data/game_data.h"
#include "game/data/market_db.h"
#include "game/data/population_kinds.h"
#include "game/social/fleet_protocol.h"
#include "game/social/fleet_records.h"
#include "game/trade/muzayede_store.h"
#include "game/trade/protocol.h"
#include "game/world/map_data.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/save_batch.h"
#include "platform/core/text.h"
#include "support/game/real_server.h"
#include "support/wait.h"

namespace saltmere {
namespace {

constexpr int Players = 8;
constexpr int Cannon = CannonDB::IceBreakerCannon;
constexpr int Design = ShipDesignDB::LotteryDesign;
constexpr int BallProduct = 1;
constexpr double LongestLife = 0.9;
// About twenty commands a second from each player, which the flood guard allows.
constexpr float ActionChance = 0.025f;
constexpr const char* StallFile = "muzayede.json";

struct FleetFile {
  int nextId = 1;
  std::vector<Fleets::Fleet> fleets;
  RECORD_FIELDS(nextId, fleets);
};

struct SettingsFile {
  std::vector<int> population;
  int popKinds = PopulationKind::KindCount;
  RECORD_FIELDS(population, popKinds);
};

struct AnyObject {
  int id = 0;
  RECORD_FIELDS(id);
};

// Everything that exists, with what was paid for it and what the game took as fees.
struct Totals {
  int64_t gold = 0;
  int64_t pearls = 0;
  int64_t gems = 0;
  int64_t cannons = 0;
  int64_t designs = 0;

  bool operator==(const Totals&) const = default;
  RECORD_FIELDS(gold, pearls, gems, cannons, designs);
};

class Soak {
 public:
  Soak();

  void LiveAndDie();
  // Throws when a file is unreadable or the totals have changed.
  void Audit();
  void EndAStall();
  void Report() const;

 private:
  template <class T>
  T Read(const std::string& name) const {
    T record;
    if (!saves.Has(name)) return record;
    if (auto failure = FromJson(saves.Read(name), record)) throw std::runtime_error(name + ": " + *failure);
    return record;
  }

  Totals CountAll() const;
  void CountStalls(Totals& totals) const;
  void Act(NetClient& net);
  void Bid(NetClient& net);

  TempDir saves;
  GameData data;
  Random random{SecureRandomNumber()};
  Totals expected;
  // By stall: what the game takes when that one, which is due, ends.
  std::map<int, int64_t> commissions;
  Muzayede::View stalls;
  int interruptedBatches = 0;
};

Soak::Soak() {
  Fleets::Fleet fleet{.id = 1, .name = "Kara Bayrak", .tag = "KB"};
  for (int id = 1; id <= Players; ++id) {
    PlayerAccount account = NewAccount(id);
    account.gold = account.coral = account.gems = 100'000'000;
    account.cannonDepot[Cannon] = 1000;
    account.ownedDesigns |= id == 1 ? 1 << Design : 0;
    WriteAccount(saves, account);
    fleet.members.push_back({id, account.username, id == 1 ? Fleets::RankLeader : Fleets::RankOfficer});
  }
  saves.Write("fleets.json", ToJson(FleetFile{2, {fleet}}));
  // An empty sea, where nobody finds anything.
  const std::vector<int> none(MapData::MapCount * PopulationKind::KindCount, 0);
  saves.Write("server_settings.json", ToJson(SettingsFile{none}));
  expected = CountAll();
}

void Soak::LiveAndDie() {
  RealServer server(saves);
  std::vector<std::unique_ptr<RemotePlayer>> players;
  for (int id = 1; id <= Players; ++id) {
    auto& player =
        players.emplace_back(std::make_unique<RemotePlayer>(server, data, fmt::format("Kaptan{}", id), id));
    player->net.OnCall(TargetMuzayedeDataRpc, [this](const JsonText& json) {
      stalls = ParseJson<Muzayede::View>(json.text).value();
    });
  }
  WaitUntil(
      [&] {
        for (const auto& player : players) {
          if (player->Ship() && random.Chance(ActionChance)) Act(player->net);
          player->Frame();
        }
        return false;
      },
      random.Double() * LongestLife);
  server.process.SendSignal(SIGKILL);
  if (server.process.WaitForExit() != 128 + SIGKILL) throw std::runtime_error(server.process.Output());
}

void Soak::Act(NetClient& net) {
  switch (random.Range(0, 10)) {
    case 0: net.Send(CmdBuy, {BallProduct}, {random.Range(1, 9)}); break;
    case 1: net.Send(CmdMuzayedeListCannon, Cannon, random.Range(1, 5), 100); break;
    case 2: net.Send(CmdMuzayedeList, Design, 100); break;
    case 3: net.Send(CmdFleetDonate, random.Range(0, 2), random.Range(1, 5000)); break;
    case 4: net.Send(CmdFleetPay, random.Range(1, Players + 1), random.Range(1, 2500)); break;
    case 5: net.Send(CmdMuzayedeRequest); break;
    default: Bid(net);
  }
}

void Soak::Bid(NetClient& net) {
  if (stalls.items.empty()) return;
  const Muzayede::ListingView& stall = stalls.items[random.Range(0, Count(stalls.items))];
  if (stall.system) return;
  net.Send(CmdMuzayedeBid, stall.id,
           NarrowToInt(Muzayede::MinNextBid(stall.bid, stall.minBid)) + random.Range(0, 9));
}

void Soak::Audit() {
  // What the next start would do first.
  interruptedBatches += saves.Has("commit.pending");
  if (auto failure = BatchWriter(saves.Path(), {.sync = false}).Replay()) throw std::runtime_error(*failure);

  for (const std::string folder : {"", "accounts/", "chat/", "control/"}) {
    for (const std::string& name : ListFiles(saves.Path(folder), ".json")) Read<AnyObject>(folder + name);
  }
  if (const Totals found = CountAll(); found != expected) {
    throw std::runtime_error(fmt::format("expected {}, found {}", ToJson(expected), ToJson(found)));
  }
}

Totals Soak::CountAll() const {
  const MarketDB::Product& balls = *data.FindProduct(BallProduct);
  Totals totals;
  for (int id = 1; id <= Players; ++id) {
    const auto account = Read<PlayerAccount>(fmt::format("accounts/{}.json", id));
    totals.gold += account.gold + int64_t{account.stock->at(balls.item)} / balls.packSize * balls.price;
    totals.pearls += account.coral;
    totals.gems += account.gems;
    totals.cannons += account.cannonDepot.at(Cannon);
    totals.designs += account.ownedDesigns >> Design & 1;
  }
  for (const Fleets::Fleet& fleet : Read<FleetFile>("fleets.json").fleets) {
    totals.gold += fleet.gold;
    totals.pearls += fleet.coral;
  }
  CountStalls(totals);
  return totals;
}

void Soak::CountStalls(Totals& totals) const {
  const auto state = Read<MuzayedeStore::State>(StallFile);
  std::map<int, int64_t> taken = commissions;
  int opened = state.nextId - 1;
  for (const MuzayedeStore::Listing& stall : state.list) {
    taken.erase(stall.id);
    opened -= stall.system;
    if (stall.system) continue;
    (stall.IsDesign() ? totals.designs : totals.cannons) += stall.amount;
    (stall.currency == Currency::Gem ? totals.gems : totals.pearls) += stall.bid;
  }
  totals.pearls += int64_t{opened} * Muzayede::StallFee;
  for (const auto& [id, commission] : taken) totals.gems += commission;
}

// Makes a stall due, so that the next start pays it out, if it lives that long.
void Soak::EndAStall() {
  auto state = Read<MuzayedeStore::State>(StallFile);
  if (state.list.empty()) return;
  MuzayedeStore::Listing& stall = state.list[random.Range(0, Count(state.list))];
  if (stall.system) return;
  stall.endTicks = 1;
  commissions[stall.id] = stall.bid - Muzayede::SellerShare(stall.bid);
  saves.Write(StallFile, ToJson(state));
}

void Soak::Report() const {
  const auto sold = std::ranges::count_if(commissions, [](const auto& entry) { return entry.second > 0; });
  fmt::print("nothing doubled or lost: {} stalls opened, {} sold, {} kills within a bound batch\n",
             Read<MuzayedeStore::State>(StallFile).nextId - 2, sold, interruptedBatches);
}

}  // namespace
}  // namespace saltmere

int main(int count, char** arguments) {
  const int kills = count > 1 ? saltmere::ParseInt(arguments[1]).value_or(0) : 1000;
  if (kills <= 0) {
    fmt::print(stderr, "usage: soak [KILLS]\n");
    return 2;
  }
  saltmere::Soak soak;
  for (int kill = 1; kill <= kills; ++kill) {
    try {
      soak.LiveAndDie();
      soak.Audit();
      soak.EndAStall();
    } catch (const std::exception& fault) {
      fmt::print(stderr, "after kill {}: {}\n", kill, fault.what());
      return EXIT_FAILURE;
    }
  }
  fmt::print("{} kills, ", kills);
  soak.Report();
}

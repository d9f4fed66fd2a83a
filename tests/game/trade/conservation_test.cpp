// Several players trade at random while the server stops, crashes and skips hours. After each start, what
// the files hold must add up: a crash may undo a purchase, but never half of one.
#include <algorithm>
#include <map>
#include <set>

#include "game/social/fleet_protocol.h"
#include "game/social/fleet_services.h"
#include "harbour.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

constexpr const char* Names[] = {"Ali", "Veli", "Can", "Ece"};
constexpr int IceBreaker = CannonDB::IceBreakerCannon;
constexpr int Dutchman = ShipDesignDB::LotteryDesign;
constexpr int IceBreakerProduct = 28;
constexpr int IceBreakerPrice = 3000;

using Totals = std::map<std::string, int64_t>;

class Conservation : public Harbour, public testing::WithParamInterface<int> {
 protected:
  void Found() {
    EditEconomy([](LootDB::Data& economy) {
      // Everyone who throws wins one cookie; a mojo bottle gives one point of experience.
      economy.lotteryWinners = {Count(Names), 0, 0};
      economy.tables = {{"lottery:0", {{LootType::Cookie, 0, 1, 1}}}, {"mojo", {{LootType::Xp, 0, 1, 1}}}};
    });
    for (const char* name : Names) {
      TestClient& client = Online(name);
      ShipCombat& ship = client.OnServer();
      ship.gold = ship.coral = 50'000'000;
      ship.gems = 1'000'000;
      ship.cannonDepot.Set(IceBreaker, 50);
      ship.stock.Set(StockBloodMojo, 5000);
      Ask(client, CmdFleetCreate, std::string(name) + " Filosu", name, "");
      ASSERT_NE(*client.Ship().fleetId, 0);
    }
    Online("Ali").OnServer().ownedDesigns = 1 | 1 << Dutchman;
    world.Restart();
  }

  TestClient& Online(const std::string& name) {
    TestClient*& client = clients[name];
    if (!client || !client->InGame()) client = &world.Join(name);
    return *client;
  }

  // What has left or entered the world is noted from the state before the step and the rules, not from
  // the accounts that are being checked.
  void Act(TestClient& client) {
    const int amount = random.Range(1, 40);
    switch (random.Range(0, 10)) {
      case 0: return client.Send(CmdBuy, {IceBreakerProduct}, {amount});
      case 1: return client.Send(CmdMojoRitual, amount);
      case 2: return client.Send(CmdFleetDonate, random.Range(0, 2), amount);
      case 3: return Throw(client, amount);
      case 4: return BidSealed(client, amount);
      case 5: return OpenStall(client, amount);
      case 6: return client.Leave();
      default: return BidOpenly(client, amount);
    }
  }

  void Throw(TestClient& client, int bottles) {
    client.Send(CmdLuckRitual, bottles);
    expected["blood mojo"] -= bottles;
    throwers.insert(client.Id());
  }

  // The pearl chest, whose bids are gold; or else nothing.
  void BidSealed(TestClient& client, int amount) {
    if (Trade().auction.ViewFor(0).lots.back().lot != 15) return;
    client.Send(CmdAuctionBid, AuctionDB::LotsPerHour - 1, 15, amount);
    expected["gold"] -= amount;
    chestIsLed = true;
  }

  void OpenStall(TestClient& client, int amount) {
    if (Trade().muzayede.ViewFor(client.Id()).myStalls == Muzayede::MaxStallsPerPlayer) return;
    if (client.Ship().OwnsDesign(Dutchman)) {
      client.Send(CmdMuzayedeList, Dutchman, amount);
    } else if (client.Ship().DepotCannon(IceBreaker) >= amount) {
      client.Send(CmdMuzayedeListCannon, IceBreaker, amount, amount);
    } else {
      return;
    }
    expected["worth in pearls"] -= Muzayede::StallFee;
  }

  void BidOpenly(TestClient& client, int raise) {
    const auto stalls = Trade().muzayede.ViewFor(0).items;
    const auto& stall = stalls[random.Range(0, Count(stalls))];
    client.Send(CmdMuzayedeBid, stall.id, NarrowToInt(stall.bid + raise));
  }

  // To the middle of a later hour in which no stall is about to end, so that nothing ends between two skips.
  double SecondsToQuietHour() {
    const auto stalls = Trade().muzayede.ViewFor(0).items;
    double seconds = 3600 * random.Range(1, 9) + 1800 - TicksToSeconds(world.time.UtcNow() % TicksPerHour);
    const auto endsSoon = [&](const auto& stall) { return std::abs(stall.secondsLeft - seconds) < 1200; };
    while (std::ranges::any_of(stalls, endsSoon)) seconds += 3600;
    return seconds;
  }

  void SkipHours() {
    const double seconds = SecondsToQuietHour();
    if (std::exchange(chestIsLed, false)) expected["worth in pearls"] += 5000;
    if (Trade().lottery.ViewFor(0).secondsLeft < seconds)
      expected["cookies"] += Count(std::exchange(throwers, {}));
    for (const auto& stall : Trade().muzayede.ViewFor(0).items) {
      if (stall.secondsLeft > seconds || stall.bid == 0) continue;
      if (stall.system) ++expected["king cannons"];
      if (stall.system) expected["worth in pearls"] -= stall.bid;
      if (!stall.system) expected["coral"] -= stall.bid - stall.bid * 9 / 10;
    }
    // Half of the time they pass while the server is down.
    world.time.Advance(seconds);
    random.Chance(0.5f) ? world.CrashAndRestart() : world.Step();
  }

  // What pearls buy counts at its price, so a purchase changes no total whether or not it was saved.
  Totals OnDisk() {
    Totals totals;
    for (const char* name : Names) {
      const PlayerAccount account = world.SavedAccount(world.Account(name).id);
      totals["gold"] += account.gold;
      totals["coral"] += account.gems;
      totals["cookies"] += account.cookies;
      totals["worth in pearls"] += account.coral + account.xp * MojoPearlPrice +
                                   int64_t{account.cannonDepot[IceBreaker]} * IceBreakerPrice;
      totals["king cannons"] += account.cannonDepot[CannonDB::KingCannon];
      totals["blood mojo"] += account.stock->at(StockBloodMojo);
      totals["designs"] += account.ownedDesigns >> Dutchman & 1;
    }
    for (const auto& stall : File<MuzayedeStore::State>("muzayede.json").list) {
      totals[stall.system ? "worth in pearls" : "coral"] += stall.bid;
      if (stall.IsDesign()) ++totals["designs"];
      if (stall.index == IceBreaker) totals["worth in pearls"] += stall.amount * IceBreakerPrice;
    }
    for (const auto& fleet : world.Server().FleetRules().store.AllFleets()) {
      totals["gold"] += fleet.gold;
      totals["worth in pearls"] += fleet.coral;
    }
    return totals;
  }

  Random random{static_cast<uint64_t>(GetParam())};
  std::map<std::string, TestClient*> clients;
  Totals expected;
  std::set<int> throwers;
  bool chestIsLed = false;
};

TEST_P(Conservation, NothingIsDoubledOrLost) {
  ASSERT_NO_FATAL_FAILURE(Found());
  expected = OnDisk();
  for (int round = 0; round < 40; ++round) {
    for (int step = random.Range(1, 15); step > 0; --step) {
      TestClient& client = Online(Names[random.Range(0, Count(Names))]);
      world.Skip(1s);
      Act(client);
    }
    if (random.Chance(0.6f)) SkipHours();
    random.Chance(0.8f) ? world.CrashAndRestart() : world.Restart();
    ASSERT_EQ(OnDisk(), expected) << "in round " << round;
  }
  EXPECT_GT(expected["cookies"], 0);
  EXPECT_GT(expected["king cannons"], 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Conservation, testing::Range(1, 11));

}  // namespace
}  // namespace saltmere

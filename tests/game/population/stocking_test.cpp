/*
 * Checks how maps are stocked up to their targets, how sunk ships are replaced, how kills call an
 * admiral and how edits of the economy reach ships already afloat. Stock sets a target and
 * reconciles at once, whereas replacements for kills wait for game time to pass. Most tests start
 * from an empty sea and spawn what they need; two use a world that is populated from the start.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "game/population/sea.h"

namespace saltmere {
namespace {

namespace Kind = PopulationKind;
using Stocking = Sea;

struct DefaultWorld : Sea {
  DefaultWorld() : Sea({.shippedMaps = true, .populate = true}) {}
};

TEST_F(DefaultWorld, EveryMapIsFilledToItsTargets) {
  const Population::Info info = Rules().stock.BuildInfo();
  std::vector<int> perMap;
  for (int map = 0; map < info.maps; ++map) {
    // The counters of all maps lie in one flat list, in which a map's block begins at its kind 0
    // and is KindCount long.
    const auto first = info.alive.begin() + PopIndex(map, 0);
    perMap.push_back(std::accumulate(first, first + Kind::KindCount, 0));
  }
  EXPECT_THAT(perMap, testing::ElementsAre(142, 142, 144, 144, 146, 146, 150, 150));

  for (const Treasure& chest : Rules().treasures.Active()) {
    for (const Treasure& other : Rules().treasures.Active()) {
      if (&chest == &other || !chest.IsChest() || !other.IsChest()) continue;
      ASSERT_GE(DistanceXZ(chest.Position(), other.Position()), 25);
    }
  }
}

TEST_F(DefaultWorld, AfterTenMinutesEveryNpcStillRoamsTheWaterOfItsOwnMap) {
  // The ships noted below are looked up by id ten minutes later and have to be afloat still, so
  // the one player leaves first.
  ali.Leave();
  std::map<NetId, Vec3> began;
  for (const NpcShip& npc : Rules().npcs.ServerAll()) began[npc.Id()] = npc.Position();
  world.Run(595s);
  std::map<NetId, Vec3> lately;
  for (const NpcShip& npc : Rules().npcs.ServerAll()) lately[npc.Id()] = npc.Position();
  world.Run(5s);

  for (const auto& [id, from] : began) {
    const Vec3 at = world.Context().net.FindObject(id)->Position();
    EXPECT_NE(at, from);
    // Compares with the place five seconds earlier. A ship that sailed at first and then got stuck
    // would pass the check above but not this one.
    EXPECT_NE(at, lately[id]);
    EXPECT_TRUE(world.Context().maps.Chart(MapData::MapIndexAt(from)).WaterIn(at));
  }
}

TEST_F(Stocking, ATargetIsCappedAndAnAdmiralsKindHasNone) {
  EXPECT_EQ(Count(Stock(Kind::Pirate, 500)), 200);
  EXPECT_TRUE(Stock(Kind::GemiFirst + NpcGemiDB::AdmiralOf16 - 1, 5).empty());
  // A pearl spawned by hand must not turn up in the count of another kind.
  Npc(KindBlackPearl, At(50));
  EXPECT_EQ(Rules().stock.Alive(0, Kind::IceChest), 0);
}

TEST_F(Stocking, LoweringATargetSparesWhatIsBeingFought) {
  auto& fought = static_cast<Targetable&>(*Stock(Kind::Pirate, 4).front());
  Strike(fought, 1, &ali);
  // Three of the four have to go, and the one that was hit must be the one that stays.
  EXPECT_THAT(Stock(Kind::Pirate, 1), testing::ElementsAre(&fought));
}

TEST_F(Stocking, PendingRespawnsCountTowardsARaisedTargetAndYieldToALoweredOne) {
  for (NetObject* pirate : Stock(Kind::Pirate, 3)) Kill(static_cast<Targetable&>(*pirate));
  // Three replacements are already due, so a target of 5 adds two ships now. Lowering it to 4
  // keeps those two and drops one of the three replacements, which leaves two to arrive after 30
  // s.
  EXPECT_EQ(Count(Stock(Kind::Pirate, 5)), 2);
  EXPECT_EQ(Count(Stock(Kind::Pirate, 4)), 2);
  world.Run(29s);
  EXPECT_EQ(Rules().stock.Alive(0, Kind::Pirate), 2);
  world.Run(2s);
  EXPECT_EQ(Rules().stock.Alive(0, Kind::Pirate), 4);
}

TEST_F(Stocking, TheFiftiethKillCallsTheAdmiralAndKillsWhileItLivesAreLost) {
  const int gemi16 = NpcGemiDB::KindOf(16);
  const auto savedProgress = [&] {
    // The step gives the server the chance to write the file, which is then read back from disk.
    world.Step();
    return LootDB::DocumentFromJson(world.dir.Read("economy.json"))->admirals.at(0).progress;
  };
  // Starts two kills short: the first makes 49, the second makes 50, calls the admiral and sets
  // the count back to 0.
  world.Context().economy.SetAdmiralProgress(0, 48);
  Kill(Npc(gemi16, At(0, 0, 2)));
  EXPECT_EQ(savedProgress(), 49);

  NpcShip& last = Npc(gemi16, At(20, 30, 2));
  EXPECT_EQ(last.maxHp, 28800);
  Kill(last);
  EXPECT_EQ(savedProgress(), 0);
  EXPECT_TRUE(ali.HasToast("Admiral 16 Harita 2-1'de görüldü!"));
  EXPECT_TRUE(ali.HasLogLine("Admiral 16 Harita 2-1'de görüldü!"));
  Kill(Npc(gemi16, At(0, 0, 2)));
  EXPECT_EQ(savedProgress(), 0);

  Targetable& admiral = *LivingTargets([](const Targetable& target) { return target.admiralSpawn; }).at(0);
  // 7.5 percent above the 28,800 of the ship whose sinking called it: 28,800 + 2,160. It also
  // appears on the spot where that ship went down.
  EXPECT_EQ(admiral.hp, 30960);
  EXPECT_EQ(admiral.Position(), At(20, 30, 2));
  const int gold = ali.Ship().gold;
  Kill(admiral, &ali);
  world.Step();
  EXPECT_EQ(ali.Ship().gold, gold + 28'800);
  EXPECT_EQ(ali.Ship().xp, 2880);
}

TEST_F(Stocking, ARuleForAnEventCountsOnlyThatEventAndCallsAnother) {
  EditEconomy([](LootDB::Data& document) {
    document.admirals = {
        {.source = KindPirate, .count = 1, .name = "Reis", .sourceEv = "pearl1", .spawnEv = "snowman"}};
  });
  // Neither an ordinary pirate nor a pearl outside the event may count, although the rule names
  // the pirate's kind and the event is a pearl's.
  Kill(Npc(KindPirate, At(50)));
  Kill(Npc(KindBlackPearl, At(50)));
  EXPECT_TRUE(OfEvent("snowman").empty());

  Rules().events.FireNow("pearl1", 0);
  Kill(*OfEvent("pearl1").at(0));
  EXPECT_EQ(*OfEvent("snowman").at(0)->displayName, "Reis");
  EXPECT_EQ(Rules().admirals.SpawnAdmiral(1, 0), nullptr);
}

TEST_F(Stocking, OverridesKeepTheShareOfHealthAndCanBeWithdrawn) {
  NpcShip& pirate = Npc(KindPirate, At(100));
  // Takes half of the 25,000 hit points, so each later maximum can be checked against its half.
  Strike(pirate, 12'500, nullptr);
  EditEconomy([](LootDB::Data& document) {
    document.npcStats = {
        {.kind = KindPirate, .maxDmg = 900, .anim = 7, .hp = 50'000, .range = 30, .reload = 1}};
    document.eventNpcs = {
        {.id = "e", .kind = KindPirate, .hp = 70, .minDmg = 3000, .maxDmg = 1000, .scale = 5}};
  });
  const auto stats = [](const NpcShip& npc) {
    return std::tuple(*npc.hp, *npc.maxHp, npc.minDamage, npc.maxDamage, int{*npc.shotKind}, npc.range,
                      npc.fireInterval);
  };
  // Half of the new maximum. The lowest damage was left out and becomes 0 instead of staying at
  // 1,500, and the anim of 7 ends up as shot kind 4.
  EXPECT_EQ(stats(pirate), std::tuple(25'000, 50'000, 0, 900, 4, 30, 1));

  Rules().events.FireNow("e", 0);
  const auto& visitor = static_cast<NpcShip&>(*OfEvent("e").at(0));
  // The event's own hit points and damage win, while range, reload and shot come from the override
  // of its kind. A minimum of 3,000 above a maximum of 1,000 lifts the maximum to 3,000.
  EXPECT_EQ(stats(visitor), std::tuple(70, 70, 3000, 3000, 4, 30, 1));
  EXPECT_FLOAT_EQ(visitor.eventScale, 0.2f);

  EditEconomy([](LootDB::Data& document) { document.npcStats.clear(); });
  EXPECT_EQ(stats(pirate), std::tuple(12'500, 25'000, 1500, 2000, 0, 22.5f, 5));
}

}  // namespace
}  // namespace saltmere

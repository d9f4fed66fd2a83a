/*
 * Checks what creatures, wrecks, ice chests and dragons are worth and who is paid when they die.
 * The tests set a loot table with Pays, spawn a monster on a map chosen for its tier, strike or
 * kill it in a client's name, and read that client's holdings on the server. The first test lets a
 * player's harpoon do the killing through ordinary commands instead.
 */
#include <gmock/gmock.h>

#include "game/data/loot_keys.h"
#include "game/population/sea.h"

namespace saltmere {
namespace {

using Monsters = Sea;

constexpr int Iguana = 0;

TEST_F(Monsters, OneHarpoonKillsAnIguanaAndAnotherCreatureComesAfterFifteenSeconds) {
  world.Context().config.SetPopulation(0, PopulationKind::Creature, 1);
  const Handle<Monster> iguana = Rules().spawner.SpawnMonster(0, Iguana, At(8));
  const int gold = ali.Ship().gold;
  // With a single harpoon in stock there is no second shot to finish the kill.
  ali.OnServer().stock.Set(Harpoon3, 1);
  ali.Send(CmdSelectAmmo, Harpoon3);
  Attack(*iguana);
  // The handle turns false once the monster is gone, so it can be asked after the kill, when a
  // plain reference would dangle.
  ASSERT_TRUE(world.RunUntil([&] { return !iguana; }, 2s));
  EXPECT_EQ(ali.Ship().gold, gold + 1200);
  EXPECT_EQ(ali.Ship().xp, 320);

  // Two checks around the fifteen seconds: nothing after 14, and one creature after 16, the number
  // that the population is set to.
  world.Run(14s);
  EXPECT_EQ(Rules().stock.Alive(0, PopulationKind::Creature), 0);
  world.Run(2s);
  EXPECT_EQ(Rules().stock.Alive(0, PopulationKind::Creature), 1);
}

TEST_F(Monsters, GrowWithTheTierOfTheirMap) {
  // On map 0 an iguana pays 1200 gold and 320 xp; the first row is one and a half times that, 1800
  // and 480.
  const struct {
    int map, species, hp, gold, xp;
  } cases[] = {{2, Iguana, 2500, 1800, 480},
               {4, 3, 7500, 6600, 1320},
               {2, MonsterDB::Wreck, 8000, 0, 1600},
               {6, MonsterDB::Wreck, 17'000, 0, 3400},
               {6, MonsterDB::IceChest, 6000, 0, 1500},
               {6, MonsterDB::Dragon, 400'000, 0, 0}};
  for (const auto& [map, species, hp, gold, xp] : cases) {
    const Monster& monster = Rules().spawner.SpawnMonster(map, species);
    EXPECT_EQ(std::tuple(*monster.hp, monster.goldReward, monster.xpReward), std::tuple(hp, gold, xp))
        << species;
  }
}

TEST_F(Monsters, TheirTablesAreMultipliedEvenThoughTheKillRemovesThemAtOnce) {
  // Amounts of 10, 100 and 1000 keep the three factors apart in one sum. On map 6 the wreck pays
  // 3.4 times its table, the ice chest its plain 100 and the iguana three times its own.
  Pays(LootKey::Wreck, LootType::Gem, 10);
  Pays(LootKey::IceChest, LootType::Gem, 100);
  Pays(LootKey::Monster(Iguana), LootType::Gem, 1000);
  for (const int species : {MonsterDB::Wreck, MonsterDB::IceChest, Iguana}) {
    Kill(Rules().spawner.SpawnMonster(6, species), &ali);
  }
  EXPECT_EQ(ali.OnServer().gems, 34 + 100 + 3000);
  EXPECT_EQ(ali.OnServer().xp, 3400 + 1500);
}

// Players read "Buz Sandığı" for the harpooned chest and for the ice box alike; only the source's capital
// tells their lines apart.
TEST_F(Monsters, AWreckAndAnIceChestTellTheirLootUnderTheirOwnSourcesAndWithoutAToast) {
  const struct {
    int species;
    const char* table;
    const char* source;
  } cases[] = {{MonsterDB::Wreck, LootKey::Wreck, "Gemi enkazından çıktı"},
               {MonsterDB::IceChest, LootKey::IceChest, "Buz Sandığından çıktı"}};
  const auto& lines = ali.Record(TargetLootLinesRpc);
  for (const auto& [species, table, source] : cases) {
    Pays(table, LootType::Gem, 1);
    Kill(Rules().spawner.SpawnMonster(0, species), &ali);
    // The loot lines reach the client with this frame; before it the recording would still lack
    // the latest kill.
    world.Step();
    ASSERT_FALSE(lines.empty()) << source;
    EXPECT_THAT(lines.back(),
                testing::FieldsAre(source, testing::ElementsAre("1 Mercan"),
                                   testing::ElementsAre(static_cast<int>(LootType::Gem)), false));
  }
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Monsters, TheDragonRewardsALoneHelperAlwaysAndInALargeFightOnlyByMerit) {
  Pays(LootKey::DragonLast, LootType::Gem, 10);
  Pays(LootKey::DragonLucky, LootType::Gem, 1);
  TestClient& veli = world.Join("Veli");
  TestClient& ayse = world.Join("Ayse");
  TestClient& gone = world.Join("Can");

  Monster& first = Rules().spawner.SpawnMonster(0, MonsterDB::Dragon);
  Strike(first, 1, &veli);
  Strike(first, 200'000, &gone);
  // Can did by far the most damage but leaves before the dragon dies, so Veli is the one helper
  // left and is paid for a single point.
  gone.Leave();
  Kill(first, &ali);
  EXPECT_EQ(veli.OnServer().gems, 1);

  Monster& second = Rules().spawner.SpawnMonster(0, MonsterDB::Dragon);
  // With two helpers the damage decides: 59,000 earns nothing and 60,000 is enough. Veli's single
  // gem is still the one from the first fight.
  Strike(second, 59'000, &veli);
  Strike(second, 60'000, &ayse);
  Kill(second, &ali);
  EXPECT_EQ(veli.OnServer().gems, 1);
  EXPECT_EQ(ayse.OnServer().gems, 1);
  EXPECT_EQ(ayse.OnServer().xp, 7500);
  // The last blow pays 10 gems for each of the two dragons, and the killer gets no helper's gem on
  // top.
  EXPECT_EQ(ali.OnServer().gems, 20);
}

TEST_F(Monsters, AReplicaIsSizedByItsEventAndKeepsTheEventsName) {
  const LootDB::EventNpc event{
      .id = "e", .kind = MonsterDB::Dragon, .name = " Alev ", .target = 1, .scale = 200};
  // The id links the two sides: the server's monster gives it, and after a frame the client's own
  // copy is looked up by it.
  const NetId id = Rules().spawner.SpawnEventMonster(event, 0)->Id();
  world.Step();
  const Monster& replica = *ali.net.Find<Monster>(id);
  // The blanks around the event's name are trimmed before it is shown.
  EXPECT_EQ(replica.ShownName(), "Alev");
  EXPECT_FLOAT_EQ(replica.sizeWorld, 48);
}

}  // namespace
}  // namespace saltmere

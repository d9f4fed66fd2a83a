/*
 * Plays out the life of an island's towers: whom they shoot, who wins the island when the last one
 * falls, and how they are built, upgraded, repaired and saved. Strike deals damage on the server
 * and steps the world, so sieges can be set up blow by blow without sailing or gunnery. Job sends
 * a fleet's order as Ali and returns the server's answer, which the tests compare word for word.
 * Running the world plays the seconds in full, while the long waits of jobs and sieges are
 * skipped. Restarts need the towers spawned again before they can be looked up.
 */
#include <gmock/gmock.h>

#include "game/data/economy_document.h"
#include "game/data/economy_store.h"
#include "game/population/tower_protocol.h"
#include "game/population/tower_services.h"
#include "support/game/fleet_scene.h"

namespace saltmere {
namespace {

using namespace TowerDB;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Three towers on the first map; level 2 has three guns.
constexpr const char* Layout = R"({"towers": [
  {"id": "a", "scale": 0.25}, {"id": "b", "x": 10, "scale": 0.25}, {"id": "b", "x": 15}, {"x": 17},
  {"id": "c", "x": 20, "level": 2, "scale": 0.5, "muzzles": [{"x": -2, "y": 8}, {"x": 2, "y": 8}, {"y": 9}], "bz": 6}
]})";

// Of the layout's five entries the second "b" and the one without an id are dropped, which leaves
// towers a, b and c. Ali and Veli each lead a fleet of their own, and Can has none until a test
// makes one. The ships start 150 away, out of the guns' reach.
struct TowerTest : testing::Test {
  TowerTest() {
    Spawn();
    for (TestClient* player : {&ali, &veli, &can}) Moor(*player, 150);
  }

  TowerServices& Rules() { return world.Server().TowerRules(); }
  IslandTower& Tower(const std::string& id) { return *Rules().towers.Find(id); }
  void Spawn() { Rules().SpawnTowers(TowerLayout::Parse(Layout)); }
  // So far south of the first tower.
  void Moor(TestClient& player, float distance) { player.OnServer().Whole().Teleport({0, 0, -distance}, 0); }

  void Strike(TestClient& player, const std::string& id, int damage = IntMax) {
    Tower(id).TakeDamage(world.Server().ShipRules(), {.amount = damage, .attacker = &player.OnServer()});
    world.Step();
  }
  void Attack(TestClient& player, const std::string& id) {
    player.Send(CmdSelectTarget, Tower(id).Id());
    player.Send(CmdSetAttacking, true);
  }
  // Hands over the island without a siege, so the towers keep the levels they had, and fills the
  // treasury so that cost does not get in the way of an order.
  void GiveToWolves() {
    Rules().sieges.ServerSetIslandOwner(0, wolves);
    FleetById(world, wolves).gold = 1'000'000;
    FleetById(world, wolves).coral = 10'000;
  }
  std::string Job(const std::string& id, int job) { return Order(world, ali, CmdFleetTower, id, job); }
  std::string LastLogLine(int fleet) { return FleetById(world, fleet).log.back().what; }
  std::vector<int> Levels() { return {Tower("a").level, Tower("b").level, Tower("c").level}; }

  TestWorld world;
  TestClient& ali = world.Join("Ali");
  TestClient& veli = world.Join("Veli");
  TestClient& can = world.Join("Can");
  // Fleets are made from players who have joined, so they come after the clients. Being made first
  // gives this one the id 1 that a test of the saved file looks for.
  const int wolves = MakeFleet(world, "ABC", "Kurtlar", {"Ali"});
  const int rivals = MakeFleet(world, "RK", "Rakipler", {"Veli"});
};

TEST_F(TowerTest, TheLayoutGivesEachIdOneTowerWhichEveryClientCanMeasure) {
  EXPECT_TRUE(world.log.Has("Saltmere: 3 ada kulesi dogdu."));
  world.Run(1s);
  const auto* seen = ali.net.Find<IslandTower>(Tower("c").Id());
  ASSERT_TRUE(seen);
  EXPECT_EQ(*seen->displayName, "Ada Kulesi 3");
  EXPECT_EQ(*seen->hp, 90'000);
  EXPECT_FLOAT_EQ(seen->radius, 9.6f);

  Rules().towers.ServerAdminSetLevel(Tower("a"), 2);
  const TowerLayout& layout = Rules().towers.Layout();
  EXPECT_EQ(Tower("a").MuzzleCount(layout), 3);
  // Tower a borrows the second gun of level 2, whose x 2 and y 8 at the scale of 0.5 become 1 and
  // 4. Its own scale of 0.25 plays no part. The layout's y turns into z.
  EXPECT_EQ(Tower("a").MuzzlePoint(layout, 1), Vec3(1, 0.6f, 4)) << "the level's points at its own scale";
  EXPECT_EQ(Tower("a").BlastPoint(layout), Vec3(0, 0.4f, 3));

  // Broken JSON yields an empty layout and a line in the log instead of a failure.
  EXPECT_THAT(TowerLayout::Parse("{").Entries(), IsEmpty());
  EXPECT_TRUE(world.log.Has("Saltmere: towers.json okunamadi: "));
}

TEST_F(TowerTest, AnUnownedIslandAnswersOnlyItsAttackersWhileTheyStayInRange) {
  for (TestClient* player : {&ali, &veli, &can}) Moor(*player, 15);
  Attack(can, "a");
  EXPECT_EQ(can.LastToast(), "Ada kulelerine saldırmak için bir filoya katılmalısın.");
  // Even damage dealt directly counts for nothing when the attacker has no fleet.
  Strike(can, "a", 100);
  EXPECT_EQ(*Tower("a").hp, 60'000);

  Attack(ali, "a");
  world.Run(3s);
  EXPECT_LT(*Tower("a").hp, 60'000);
  // One shot of 1,500 each from a and b and three of 1,700 from c, 8,100 in all. Veli lies just as
  // close and is spared because he did not attack.
  EXPECT_EQ(80'000 - ali.Ship().hp, 1500 + 1500 + 3 * 1700);
  EXPECT_EQ(*veli.Ship().hp, 80'000);

  // Ceasing fire does not end the island's answer: a second full round still follows.
  ali.Send(CmdSetAttacking, false);
  world.Run(4s);
  EXPECT_EQ(80'000 - ali.Ship().hp, 2 * (1500 + 1500 + 3 * 1700));
  // Leaving the range makes the island forget the attack, so coming back to the same place draws
  // no fire.
  Moor(ali, 60);
  world.Run(1s);
  Moor(ali, 15);
  world.Run(1s);
  EXPECT_FALSE(Tower("a").current);
}

TEST_F(TowerTest, AnOwnedIslandShootsTheNearestEnemyOnSightAndKeepsItsTarget) {
  GiveToWolves();
  const int third = MakeFleet(world, "UC", "Üçüncü", {"Can"});
  // Places both rivals, gives the towers 0.6 s to choose, and returns the name of tower a's target
  // or an empty string. The target carries over from one call to the next, so the order of the
  // checks below matters.
  const auto targetWith = [&](float veliAt, float canAt) {
    Moor(veli, veliAt);
    Moor(can, canAt);
    world.Run(0.6s);
    return Tower("a").current ? *Tower("a").current->playerName : "";
  };
  // Being in range is not enough: the fleets have to be listed as enemies first.
  EXPECT_EQ(targetWith(20, 20), "");
  FleetById(world, wolves).enemies = {rivals, third};
  EXPECT_EQ(targetWith(41, 41), "");
  EXPECT_EQ(targetWith(20.7f, 30), "Veli");
  // Can is now nearer by 0.7, which is too little to pull the tower off the target it has. In the
  // next check the lead is 1, and it switches.
  EXPECT_EQ(targetWith(20.7f, 20), "Veli");
  EXPECT_EQ(targetWith(21, 20), "Can");

  // With Can's fleet an ally, the tower has to drop him and return to Veli, although Veli is
  // farther away.
  Order(world, ali, CmdFleetSetRelation, third, Fleets::RelationAlly);
  EXPECT_EQ(targetWith(21, 20), "Veli");
  Attack(can, "a");
  EXPECT_EQ(can.LastToast(), "Kendi filonun ya da dost filonun kulesine saldırılamaz.");

  veli.Leave();
  world.Run(2s);
  EXPECT_FALSE(Tower("a").current);
}

TEST_F(TowerTest, ATestShotShowsEveryGunAndHurtsNobody) {
  int shots = 0;
  // Counts on Can's client, so a shot scores when the call has really reached a player. The
  // counter has to be in place before the shot.
  can.net.OnCallOn<IslandTower>(TowerCalls::RpcShoot, [&](IslandTower&, int, Vec3) { ++shots; });
  world.Run(1s);
  Rules().guns.ServerTestShot(Tower("c"), can.OnServer());
  world.Run(3s);
  EXPECT_EQ(shots, 3);
  EXPECT_EQ(*can.Ship().hp, 80'000);
}

TEST_F(TowerTest, TheLastTowersFallGivesTheIslandAwayUntilItsFleetEnds) {
  const auto& owners = can.Record(TargetIslandOwnersRpc);
  Strike(ali, "a");
  Strike(ali, "b");
  // Gives Ali a target and a running attack, so that the check at the end can show both being
  // cleared when the island changes hands.
  Attack(ali, "c");
  Strike(ali, "c");
  EXPECT_EQ(can.LastToast(), "⚑ Harita 1-1 adası [ABC] Kurtlar filosunun himayesine geçti!");
  EXPECT_EQ(LastLogLine(wolves), "Harita 1-1 adasını fethetti");
  EXPECT_EQ(std::get<1>(owners.back())[0], "ABC");
  // The new owner receives a and c at level 1 and an empty slot at b.
  EXPECT_THAT(Levels(), ElementsAre(1, 0, 1));
  EXPECT_EQ(*Tower("c").displayName, "[ABC] Ada Kulesi 3");
  EXPECT_EQ(*Tower("c").hp, 60'000);
  EXPECT_EQ(*ali.Ship().xp, 12'000);
  EXPECT_FALSE(ali.Ship().attacking || ali.Ship().target.IsSet());

  // Ali is the fleet's sole member, so his leaving ends it. The island becomes free and the towers
  // return to the levels of the layout.
  Order(world, ali, CmdFleetLeave);
  EXPECT_EQ(std::get<0>(owners.back())[0], 0);
  EXPECT_THAT(Levels(), ElementsAre(1, 1, 2));
  EXPECT_EQ(*Tower("b").hp, 60'000);
}

TEST_F(TowerTest, MostDamageWinsOverkillAsideAndATieGoesToTheFirst) {
  Strike(ali, "a");
  Strike(ali, "c", 45'000);
  Strike(veli, "b");
  // Tower c has 45,000 left, and the rest of this blow is not counted. Ali has 60,000 + 45,000 and
  // Veli the same, 105,000 each, so the fleet that struck first wins although Veli felled the last
  // tower.
  Strike(veli, "c");
  EXPECT_EQ(Rules().IslandOwner(0), wolves);
  EXPECT_EQ(LastLogLine(wolves),
            "Harita 1-1 adasının son kulesini yıktı; ada en çok hasarı veren filomuza geçti");
}

TEST_F(TowerTest, AnOwnersFallenTowerLeavesAnEmptySlotAndAnOldSiegeCountsNoMore) {
  GiveToWolves();
  const int third = MakeFleet(world, "UC", "Üçüncü", {"Can"});
  Strike(veli, "c");
  Strike(veli, "a");
  world.Run(0.3s);
  EXPECT_THAT(Levels(), ElementsAre(0, 1, 0));

  // Just past half an hour. Veli's 150,000 on c and a would outweigh Can's 60,000 on b if the old
  // siege still counted.
  world.Skip(1801s);
  Strike(can, "b");
  EXPECT_EQ(Rules().IslandOwner(0), third);
  EXPECT_EQ(LastLogLine(wolves), "Harita 1-1 adası [UC] filosuna geçti");
}

TEST_F(TowerTest, AnUnownedTowerRisesAfterTenCalmMinutesAlsoAcrossARestart) {
  Strike(ali, "a");
  world.Skip(500s);
  // A hit on another tower of the island starts the ten minutes over. Tower a therefore rises 600
  // s after this hit, 1,100 s after its fall.
  Strike(ali, "b", 1);
  world.Skip(599s);
  EXPECT_TRUE(Tower("a").IsDead());
  world.Skip(2s);
  EXPECT_EQ(*Tower("a").hp, 60'000);

  Strike(ali, "a");
  Strike(ali, "b", 1);
  EXPECT_EQ(Rules().towers.RepairLeft(Tower("a")), 599);
  // The hit points of the standing tower are not carried over, so b is whole again. The fallen one
  // stays down and still has to wait out its time.
  world.Restart();
  Spawn();
  EXPECT_EQ(*Tower("b").hp, 60'000);
  world.Skip(599s);
  EXPECT_TRUE(Tower("a").IsDead());
  world.Skip(2s);
  EXPECT_FALSE(Tower("a").IsDead());
}

TEST_F(TowerTest, ABuildIsPaidOnceAndRunsOnThroughACrash) {
  for (const char* id : {"a", "b", "c"}) Strike(ali, id);
  // Empties slot c, so that after the conquest it can ask for a build as b does.
  Strike(veli, "c");
  FleetById(world, wolves).gold = 130'000;
  EXPECT_EQ(Job("b", JobBuild), "Kule dikimi başladı.");
  EXPECT_EQ(LastLogLine(wolves), "Harita 1-1 • Kule 2 dikimi başladı (100.000 altın)");
  // A build starts at 5 percent of the hit points, 3,000 of 60,000, and one of its 600 s has
  // already passed.
  EXPECT_THAT(AskFleetView(ali).islands.at(0).slots.at(1),
              testing::FieldsAre("b", 2, 1, JobBuild, 599, 3000, 60'000));
  // The first build left 30,000 of the 130,000 in the treasury.
  EXPECT_EQ(Job("c", JobBuild), "Hazinede yeterli altın yok (100.000 gerekli).");

  world.CrashAndRestart();
  // The minute passes before the towers are spawned, which shows that the job runs by the clock
  // and not by the tower's presence.
  world.Skip(60s);
  Spawn();
  EXPECT_EQ(FleetById(world, wolves).gold, 30'000);
  // A tenth of the build is done: 3,000 + 57,000 / 10 = 8,700.
  EXPECT_EQ(*Tower("b").hp, 8700);

  TestClient& enemy = world.Join("Veli");
  FleetById(world, wolves).enemies = {rivals};
  Moor(enemy, 15);
  world.Run(3s);
  // One shot, from tower a, since slot c is empty.
  EXPECT_EQ(80'000 - enemy.Ship().hp, 1500) << "the tower being built holds its fire";
  enemy.Leave();

  TestClient& owner = world.Join("Ali");
  world.Skip(540s);
  EXPECT_TRUE(owner.HasToast("Harita 1-1 • Kule 2 dikildi."));
  EXPECT_EQ(*Tower("b").hp, 60'000);
}

TEST_F(TowerTest, ARepairRisesByTheMinuteAndStartsAgainFromAHit) {
  GiveToWolves();
  Strike(veli, "a", 30'000);
  EXPECT_EQ(Job("a", JobRepair), "Kule onarımı başladı.");
  world.Skip(250s);
  // Progress goes by whole minutes. The missing 30,000 are spread over ten minutes, and after 250
  // s four of them count: 30,000 + 4 * 3,000.
  EXPECT_EQ(*Tower("a").hp, 42'000);
  Strike(veli, "a", 10'000);
  world.Skip(60s);
  // The hit leaves 32,000 and six minutes. The missing 28,000 are spread anew over those six,
  // 4,667 a minute, so the repair still ends 600 s after it was ordered.
  EXPECT_EQ(*Tower("a").hp, 36'667);
  world.Skip(290s);
  EXPECT_EQ(*Tower("a").hp, 60'000);
  EXPECT_TRUE(ali.HasToast("Harita 1-1 • Kule 1 onarıldı."));
}

TEST_F(TowerTest, AJobIsRefusedUnlessItFits) {
  EXPECT_EQ(Order(world, can, CmdFleetTower, "a", JobUpgrade), "Bir filoda değilsin.");
  EXPECT_EQ(Job("a", JobUpgrade), "Bu ada filonun değil.");
  // Has to come before the island gets an owner, because setting a level by hand is refused
  // afterwards. The 9 leaves the tower at its highest level.
  Rules().towers.ServerAdminSetLevel(Tower("c"), 9);
  Strike(ali, "b");
  GiveToWolves();
  EXPECT_FALSE(Rules().towers.ServerAdminSetLevel(Tower("c"), 1));

  const std::tuple<const char*, int, const char*> refused[] = {
      {"", JobBuild, "Kule bulunamadı."},
      {"a", 4, "Geçersiz işlem."},
      {"a", JobBuild, "Bu slotta zaten kule var."},
      {"a", JobRepair, "Kule hasarlı değil."},
      {"b", JobRepair, "Yıkılan kule onarılamaz, yeniden dikilmeli."},
      {"b", JobUpgrade, "Önce kule dik."},
      {"c", JobUpgrade, "Kule en yüksek seviyede."},
  };
  for (const auto& [id, job, refusal] : refused) EXPECT_EQ(Job(id, job), refusal);

  Fleets::Fleet& fleet = FleetById(world, wolves);
  // A plain member may not spend the treasury. The rank of officer is enough, so the next refusal
  // is about money.
  fleet.members[0].rank = Fleets::RankMember;
  EXPECT_EQ(Job("a", JobUpgrade), "Bu işlem için yetkin yok (Subay ya da Amiral olmalısın).");
  fleet.members[0].rank = Fleets::RankOfficer;
  fleet.coral = 1499;
  EXPECT_EQ(Job("a", JobUpgrade), "Hazinede yeterli inci yok (1.500 gerekli).");
  // Gold would have sufficed, but one coral was missing. Neither may be taken when the order
  // fails.
  EXPECT_EQ(fleet.gold, 1'000'000);
}

// Both sides judge a slot separately: OfferedJob from the figures in the view, the server when the
// order arrives. A scratched, a fallen and a whole tower cover the three jobs, and each offer has
// to be accepted.
TEST_F(TowerTest, TheJobThatASlotOffersIsOneThatTheServerStarts) {
  GiveToWolves();
  Strike(veli, "a", 1);
  Strike(veli, "b");
  world.Run(0.3s);

  const std::map<int, std::string> started{{JobBuild, "Kule dikimi başladı."},
                                           {JobUpgrade, "Kule yükseltmesi başladı."},
                                           {JobRepair, "Kule onarımı başladı."}};
  const Fleets::View view = AskFleetView(ali);
  std::vector<int> offered;
  for (const Fleets::SlotView& slot : view.islands.at(0).slots) {
    const int job = offered.emplace_back(OfferedJob(slot.level, slot.hp, slot.maxHp));
    EXPECT_EQ(Job(slot.id, job), started.at(job)) << slot.id;
  }
  EXPECT_THAT(offered, UnorderedElementsAre(JobRepair, JobBuild, JobUpgrade));
}

TEST_F(TowerTest, UnderAttackOnlyAnUpgradeCanBeOrdered) {
  GiveToWolves();
  Attack(veli, "b");
  Strike(veli, "b", 1);
  EXPECT_TRUE(AskFleetView(ali).islands.at(0).underAttack);
  EXPECT_EQ(Job("b", JobRepair), "Ada saldırı altında, şu an onaramazsın.");
  EXPECT_EQ(Job("b", JobBuild), "Ada saldırı altında, şu an kule dikemezsin.");
  // This refusal is about the missing hit point and not the attack, as the order for the undamaged
  // tower c shows.
  EXPECT_EQ(Job("b", JobUpgrade), "Hasarlı kule yükseltilemez, önce onar.");
  EXPECT_EQ(Job("c", JobUpgrade), "Kule yükseltmesi başladı.");
  EXPECT_EQ(LastLogLine(wolves), "Harita 1-1 • Kule 3 Lv3 yükseltmesi başladı (100.000 altın, 1.500 inci)");
  // The running job is noticed before the job number is looked at. On an idle tower the same 4 is
  // refused as invalid.
  EXPECT_EQ(Job("c", 4), "Bu kulede zaten bir iş sürüyor.");

  world.Skip(1200s);
  EXPECT_TRUE(ali.HasToast("Harita 1-1 • Kule 3 Lv3 oldu."));
  EXPECT_EQ(*Tower("c").hp, 130'000);
}

TEST_F(TowerTest, ANewEconomyKeepsTheShareOfHitPoints) {
  // Takes half of the 90,000, so under the new maximum of 60,000 the tower must hold 30,000.
  Strike(ali, "c", 45'000);
  LootDB::Data economy = world.Context().data.Current();
  economy.towerStats = {{.level = 2, .hp = 60'000}};
  world.Context().economy.Replace(economy);
  EXPECT_EQ(*Tower("c").hp, 30'000);
  EXPECT_EQ(*Tower("c").maxHp, 60'000);
}

TEST_F(TowerTest, AConquestWhoseWriteFailsIsTriedAgain) {
  world.dir.BlockSaves("towers_state.json");
  GiveToWolves();
  // Covers the first attempt, which fails. After the block is lifted, nothing else changes before
  // the next wait, so the file can appear only if the server tries again by itself.
  world.Run(6s);
  EXPECT_TRUE(world.log.Has("(fleets.json, towers_state.json): towers_state.json.tmp: "));
  world.dir.UnblockSaves("towers_state.json");
  world.Run(6s);
  EXPECT_THAT(world.dir.Read("towers_state.json"),
              testing::HasSubstr(R"({"map":0,"owner":1,"since":"01.03.2026 15:00"})"));
}

TEST(TowerFile, AnIslandOfAFleetThatIsGoneIsReleasedAtTheStart) {
  WorldOptions options;
  // The state has to be on disk before the server starts, hence a world of its own instead of the
  // fixture. No fleet has the id 7, so the island is freed, the fallen tower stands again and its
  // job is dropped.
  options.prepare = [](const TempDir& dir) {
    dir.Write("towers_state.json",
              R"({"towers":[{"id":"a","level":0,"job":1}],"islands":[{"map":0,"owner":7}]})");
  };
  TestWorld world(options);
  TowerServices& rules = world.Server().TowerRules();
  rules.SpawnTowers(TowerLayout::Parse(Layout));
  EXPECT_EQ(rules.IslandOwner(0), 0);
  EXPECT_TRUE(rules.towers.Find("a")->Standing());
  EXPECT_EQ(*rules.towers.Find("a")->job, JobNone);
}

}  // namespace
}  // namespace saltmere

/*
 * Takes quests from acceptance to reward through a client's commands and checks what moves their
 * progress. The Sea base supplies the world, the player ali and the means to spawn and kill
 * targets; Hunt and Sink build on it and step the world after the kills. Progress is then read
 * from the client's own copy of the ship, so a missing sync fails a test just as a wrong count
 * does. Career repeats the exams on the shipped maps with their real population.
 */
#include <gmock/gmock.h>

#include "game/data/cannon_db.h"
#include "game/population/sea.h"
#include "game/progress/protocol.h"
#include "game/progress/quest_status.h"

namespace saltmere {
namespace {

constexpr int FirstHunt = 1;
constexpr int PirateHunter = 3;
constexpr int SparkleHunter = 4;
constexpr int NewWaters = 5;
constexpr int NorthWind = 6;
constexpr int MasterHarpooner = 7;
constexpr int SeaWolf = 8;
constexpr int BlackSails = 16;
constexpr int SecondExam = 20;
constexpr int ThirdExam = 21;
constexpr int Daily = 40;

// The result is the position in MonsterDB::All(), which serves as the species number. An unknown
// name gives the size of the list, one past the last valid species.
int SpeciesNamed(std::string_view name) {
  const auto all = MonsterDB::All();
  return static_cast<int>(std::ranges::find(all, name, &MonsterDB::Species::name) - all.begin());
}

// The player must already hold the quest, since the index found is used without a check.
int ProgressOf(const TestClient& player, int quest) {
  return player.Ship().quests[FindQuest(player.Ship(), quest)].progress;
}

struct Quests : Sea {
  // Each monster is spawned on map 0 and killed at once in the player's name, so the count does
  // not depend on movement or aim.
  void Hunt(TestClient& player, int species, int count = 1) {
    for (int i = 0; i < count; ++i) Kill(Rules().spawner.SpawnMonster(0, species), &player);
    world.Step();
  }
  // Unlike Hunt, this credits ali with every kill.
  void Sink(int kind, int count = 1) {
    for (int i = 0; i < count; ++i) Kill(Npc(kind, At(20)), &ali);
    world.Step();
  }
};

TEST_F(Quests, AHuntOutlastsALogoutAndPaysOnce) {
  ali.Send(CmdAcceptQuest, FirstHunt);
  EXPECT_EQ(ali.LastToast(), "Görev kabul edildi: İlk Av");
  Hunt(ali, SpeciesNamed("Iguana"), 3);
  // A Serena is not what this quest wants, so progress stays at 3, and the claim that follows is
  // too early to pay.
  Hunt(ali, SpeciesNamed("Serena"));
  ali.Send(CmdClaimQuest, FirstHunt);
  ali.Leave();

  TestClient& back = world.Join("Ali");
  EXPECT_EQ(ProgressOf(back, FirstHunt), 3);
  EXPECT_FALSE(HasClaimableQuest(back.Ship()));
  // Three more would make 6, but progress stops at the 5 required and completion is announced
  // once.
  Hunt(back, SpeciesNamed("Iguana"), 3);
  EXPECT_EQ(std::ranges::count(back.toasts, "Görev tamamlandı: İlk Av! Ödülünü almayı unutma."), 1);
  EXPECT_EQ(ProgressOf(back, FirstHunt), 5);
  EXPECT_TRUE(HasClaimableQuest(back.Ship()));

  const int gold = back.Ship().gold;
  const int harpoons = back.Ship().Stock(Harpoon2);
  // Only the first claim does anything. The second claim, the abandon and the new acceptance leave
  // its toast as the last one, the payment single and the quest marked as claimed.
  for (const auto& command : {CmdClaimQuest, CmdClaimQuest, CmdAbandonQuest, CmdAcceptQuest})
    back.Send(command, FirstHunt);
  EXPECT_EQ(back.LastToast(), "Ödül alındı: 15.000 altın, 100 inci, 2.000 TP, 500 x Zıpkın II");
  EXPECT_EQ(back.Ship().gold, gold + 15'000);
  EXPECT_EQ(back.Ship().Stock(Harpoon2), harpoons + 500);
  EXPECT_THAT(*back.Ship().quests, testing::ElementsAre(QuestProgress{FirstHunt, 5, QuestClaimed}));
}

TEST_F(Quests, AnExamOpensTheNextTier) {
  // One point short of the 80,000 that the exam asks for.
  ali.OnServer().xp = 79'999;
  ali.Send(CmdAcceptQuest, SecondExam);
  EXPECT_EQ(ali.LastToast(), "Bu sınav için 80.000 tecrübe puanı gerekli (sende 79.999)");
  ali.Send(CmdAcceptQuest, ThirdExam);
  EXPECT_EQ(ali.LastToast(), "Önce Korsanlık Level 2 sınavını geç");
  ali.Send(CmdAcceptQuest, NorthWind);
  EXPECT_EQ(ali.LastToast(), "Bu görev için Korsanlık Level 2 gerekli");

  ali.OnServer().xp = 80'000;
  ali.Send(CmdAcceptQuest, SecondExam);
  Sink(KindPirate, 5);
  const int cannons = ali.Ship().DepotCannon(CannonDB::KingCannon);
  // With room for one more gold, the reward has to stop at IntMax instead of wrapping round to a
  // negative number.
  ali.OnServer().gold = IntMax - 1;
  ali.Send(CmdClaimQuest, SecondExam);
  EXPECT_EQ(ali.LastToast(), "Tebrikler! Artık Korsanlık Level 2! Kat 2 haritaları açıldı.");
  EXPECT_EQ(ali.Ship().DepotCannon(CannonDB::KingCannon), cannons + 10);
  EXPECT_EQ(ali.Ship().gold, IntMax);
  EXPECT_TRUE(ali.Ship().CanEnterMap(2));
}

TEST_F(Quests, TheLimitIsToldBeforeTheLockAndAVipHasOneMore) {
  // The unknown id and the repeated quest use no place, so FirstHunt and SparkleHunter fill the
  // two. NorthWind also needs a higher level, but the full list is what the player is told.
  for (const int quest : {FirstHunt, 12345, FirstHunt, SparkleHunter, NorthWind})
    ali.Send(CmdAcceptQuest, quest);
  EXPECT_EQ(ali.LastToast(), "En fazla 2 görev alabilirsin (VIP: 3)");

  ServerGrantVip(ali.OnServer(), 1, true);
  for (const int quest : {Daily, SeaWolf}) ali.Send(CmdAcceptQuest, quest);
  EXPECT_EQ(ali.LastToast(), "En fazla 3 görev alabilirsin");

  // Puts an id that no quest has in place of FirstHunt. It must still be possible to abandon it,
  // or it would hold a place for good; SparkleHunter and Daily remain.
  ali.OnServer().quests.Set(0, {12345, 0, QuestActive});
  ali.Send(CmdAbandonQuest, 12345);
  EXPECT_EQ(ali.LastToast(), "Görev iptal edildi");
  EXPECT_EQ(ActiveQuestCount(ali.Ship()), 2);
}

TEST_F(Quests, OnlyCreaturesCountWhereNoTargetIsNamedButEveryKillIsBooked) {
  for (const int quest : {Daily, MasterHarpooner}) ali.Send(CmdAcceptQuest, quest);
  // Together with the boat these are five kills. Each of the two quests counts just one of them,
  // while the account books all five: 2 monsters, 2 wrecks and 1 ship.
  for (const int species : {0, MonsterDB::Wreck, MonsterDB::Dragon, MonsterDB::IceChest}) Hunt(ali, species);
  Sink(KindBoat);
  EXPECT_EQ(ProgressOf(ali, Daily), 1);
  EXPECT_EQ(ProgressOf(ali, MasterHarpooner), 1);

  const PlayerAccount& account = world.Account("Ali");
  EXPECT_EQ(std::tie(account.statMonsterKills, account.statWrecks, account.statNpcKills),
            std::tuple(2, 2, 1));
  EXPECT_TRUE(ali.HasLogLine(" yağmalandı"));
}

TEST_F(Quests, TheLogbookNamesAKillsOwnRewards) {
  // Pearls are named only when there is no gold, as the first two cases show. Parts worth zero are
  // left out, and with nothing to name the brackets go too, which EndsWith proves because the line
  // must stop there.
  const std::tuple<int, int, int, const char*> Cases[] = {
      {35'000, 7, 1200, "Korsan Gemisi batırıldı (+35.000 altın, +1.200 TP)"},
      {0, 7, 0, "Korsan Gemisi batırıldı (+7 inci)"},
      {0, 0, 5, "Korsan Gemisi batırıldı (+5 TP)"},
      {0, 0, 0, "Korsan Gemisi batırıldı"}};
  for (const auto& [gold, coral, xp, line] : Cases) {
    NpcShip& npc = Npc(KindPirate, At(20));
    std::tie(npc.goldReward, npc.coralReward, npc.xpReward) = std::tie(gold, coral, xp);
    Kill(npc, &ali);
    EXPECT_THAT((*ali.OnServer().logbook).back(), testing::EndsWith(line));
  }
}

TEST_F(Quests, AShareInTheBlackPearlCountsOnceForEach) {
  TestClient& veli = world.Join("Veli");
  for (TestClient* player : {&ali, &veli}) player->Send(CmdAcceptQuest, BlackSails);
  NpcShip& pearl = Npc(KindBlackPearl, At(20));
  // Veli's hit has to land while the ship is still afloat; the kill then goes to ali, and both are
  // credited.
  Strike(pearl, 1000, &veli);
  Kill(pearl, &ali);
  world.Step();
  EXPECT_EQ(ProgressOf(ali, BlackSails), 1);
  EXPECT_EQ(ProgressOf(veli, BlackSails), 1);
}

TEST_F(Quests, SparklesAndVoyagesCount) {
  for (const int quest : {SparkleHunter, NewWaters}) ali.Send(CmdAcceptQuest, quest);
  // Moves ali onto a sparkle so that running the world collects it. NewWaters must stay at 0, as
  // no voyage has been made yet.
  ali.OnServer().Whole().Teleport(Stock(PopulationKind::Sparkle, 1).front()->Position(), 0);
  world.Run(1s);
  EXPECT_EQ(ProgressOf(ali, SparkleHunter), 1);
  EXPECT_EQ(ProgressOf(ali, NewWaters), 0);

  ali.Send(CmdBeginTeleport, 1);
  // The voyage is not immediate; 11 seconds are enough for it to end on the other map.
  world.Run(11s);
  EXPECT_EQ(ProgressOf(ali, NewWaters), 1);
  EXPECT_TRUE(ali.HasLogLine("Harita 1-2 haritasına geçildi"));

  // Taken on the map itself, it is done at once.
  for (const auto& command : {CmdAbandonQuest, CmdAcceptQuest}) ali.Send(command, NewWaters);
  EXPECT_EQ(ProgressOf(ali, NewWaters), 1);
}

TEST_F(Quests, OnlyTheDailyQuestReturnsAtMidnight) {
  ali.OnServer().quests.Assign({{Daily, 25, QuestClaimed}, {PirateHunter, 3, QuestClaimed}});
  // 21:00:01 on the world's clock is 00:00:01 three hours further east, one second into the new
  // day. The 11 seconds after it give the server time to notice.
  world.SkipTo({2026, 3, 1, 21, 0, 1});
  world.Run(11s);
  for (const int quest : {Daily, PirateHunter}) ali.Send(CmdAcceptQuest, quest);
  // The old daily entry is gone and the quest taken anew stands at the end with no progress. The
  // other claimed quest stays and cannot be accepted again.
  EXPECT_THAT(*ali.Ship().quests, testing::ElementsAre(QuestProgress{PirateHunter, 3, QuestClaimed},
                                                       QuestProgress{Daily, 0, QuestActive}));
}

// Uses the real maps and spawns in place of the bare sea, so that the quest data is tested against
// the world it is played in.
struct Career : Sea {
  Career() : Sea({.shippedMaps = true, .populate = true}) {}
};

TEST_F(Career, EveryExamsTargetsLiveOnMapsThatTheCandidateMayEnter) {
  // Enough experience for the last exam, so that only the level reached can hold the candidate
  // back.
  ali.OnServer().xp = LevelExamXp.back();
  for (const QuestDB::Quest& exam : QuestDB::BuiltIn()) {
    if (!exam.IsExam()) continue;
    ali.Send(CmdAcceptQuest, exam.id);
    // Checked against the level held at that moment: a target living only on maps that the exam
    // itself would open never matches, and the wait below runs out.
    const auto wanted = [&](const Targetable& target) {
      return *target.displayName == exam.target &&
             ali.Ship().CanEnterMap(MapData::MapIndexAt(target.Position()));
    };
    for (int kill = 0; kill < exam.count; ++kill) {
      // Targets are looked up again before each kill, which allows up to 600 seconds for new ones
      // to appear when the exam asks for more than are alive.
      ASSERT_TRUE(world.RunUntil([&] { return !LivingTargets(wanted).empty(); }, 600s)) << exam.title;
      Kill(*LivingTargets(wanted).front(), &ali);
    }
    ali.Send(CmdClaimQuest, exam.id);
    EXPECT_EQ(ali.Ship().pirateLevel, exam.grantLevel);
  }
  // Reached only if the built-in exams come in rising order and leave no level out, since each one
  // needs the level before it.
  EXPECT_EQ(ali.Ship().pirateLevel, MaxPirateLevel);
}

}  // namespace
}  // namespace saltmere

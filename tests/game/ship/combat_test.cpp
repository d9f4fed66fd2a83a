/*
 * Two ships ten units apart trade shots, repairs and captures, and the tests check what the
 * players are told and what it costs them. A test sets up its case on the server through
 * OnServer(), sends commands as a client would, moves the world's clock on and then reads the
 * result through Ship(), the toasts and the recorded calls. Time passes by Run, Step and Skip, so
 * many checks come in pairs just before and just after a limit. Stocks start at 1,000,000 and hull
 * points at 80,000, from which the expected numbers follow.
 */
#include <gmock/gmock.h>

#include "duel.h"
#include "game/data/economy_document.h"
#include "game/data/economy_store.h"
#include "game/data/npc_kinds.h"
#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/ship/ship_services.h"

namespace saltmere {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

struct Combat : Duel, testing::Test {};

TEST_F(Combat, ASalvoLeavesEverySixSecondsAndLandsAfterItsFlight) {
  // On a server this old, seconds kept in a float would step by two.
  world.Skip(200 * 24h);
  Attack();
  EXPECT_EQ(*a.Ship().ammo, HollowCannon);
  // The first salvo leaves within the attack command, before any time has passed, and takes sixty
  // balls: 1,000,000 - 60.
  EXPECT_EQ(a.Ship().Stock(HollowCannon), 999'940);
  world.Run(0.7s);
  // The balls are paid for when they leave, but the damage waits for the flight, which over ten
  // units ends between 0.7 and 0.8 s.
  EXPECT_EQ(*b.Ship().hp, 80'000);
  world.Run(0.1s);
  EXPECT_THAT(80'000 - b.Ship().hp, AllOf(Ge(2530), Le(2750)));
  // The target lies due east, at heading 90, so a broadside is a heading of about 0 or 180. The
  // absolute value accepts either side.
  EXPECT_NEAR(std::abs(DeltaAngle(a.Ship().Heading(), 90)), 90, 0.1) << "broadside on";

  // 0.8 + 5.1 = 5.9 s after the first salvo nothing more has left; at 6.1 s the second has taken
  // another sixty.
  world.Run(5.1s);
  EXPECT_EQ(a.Ship().Stock(HollowCannon), 999'940);
  world.Run(0.2s);
  EXPECT_EQ(a.Ship().Stock(HollowCannon), 999'880);
}

TEST_F(Combat, ADamageRuleOfMinusFiftyHalvesTheSalvo) {
  world.Context().economy.Replace({.damageMods = {{"player", HollowCannon, -50}}});
  Attack();
  world.Run(1s);
  // Half of the 2530 to 2750 that the same salvo does without a rule.
  EXPECT_THAT(80'000 - b.Ship().hp, AllOf(Ge(1265), Le(1375)));
}

TEST_F(Combat, TheSinkerIsRewardedAndTheSunkReturnsByCommand) {
  b.OnServer().hp = 100;
  Attack();
  // Longer than the six seconds between salvos, so an attack that went on against the wreck would
  // show.
  world.Run(10s);
  EXPECT_THAT(a.toasts, ElementsAre("Veli adlı oyuncuyu batırdın!", "+2 başarı puanı"));
  EXPECT_TRUE(a.HasLogLine("Veli adlı oyuncuyu batırdın (+2 BP)"));
  EXPECT_EQ(*a.Ship().achievementPoints, 2);
  EXPECT_FALSE(a.Ship().attacking);
  EXPECT_EQ(*b.Ship().sunkBy, "Ali");

  b.Send(CmdRepair, true);
  world.Run(2s);
  EXPECT_EQ(*b.Ship().hp, 0) << "a wreck cannot be repaired";
  const auto& respawns = b.Record(TargetRespawnedRpc);
  b.Send(CmdRespawn);
  // A tenth of 80,000, given within the command itself. The ship returns to the map where it sank,
  // as level 2 opens that one.
  EXPECT_EQ(*b.Ship().hp, 8000);
  EXPECT_EQ(respawns.size(), 1u);
  EXPECT_TRUE(b.HasLogLine("Harita 2-1 haritasında %10 canla yeniden doğdun"));
}

TEST_F(Combat, AMonsterTakesHarpoonsWhicheverBallIsChosen) {
  Monster& monster =
      world.Server().PopulationRules().spawner.SpawnMonster(PvpMap, 0, a.Ship().Position() + Vec3(8, 0, 0));
  // The harpoon chosen here is the one that is loaded again below, after a cannon ball has been
  // chosen over it.
  a.Send(CmdSelectAmmo, Harpoon2);
  a.Send(CmdSelectAmmo, EliteCannon);
  a.Send(CmdSelectTarget, monster.Id());
  EXPECT_EQ(*a.Ship().ammo, Harpoon2) << "selecting loads what fits";

  a.Send(CmdSelectAmmo, EliteCannon);
  a.Send(CmdSetAttacking, true);
  EXPECT_EQ(*a.Ship().ammo, Harpoon2) << "so does the attack";
  a.Send(CmdSelectAmmo, EliteCannon);
  world.Run(4.2s);
  EXPECT_EQ(*a.Ship().ammo, EliteCannon) << "the choice stands while the loop shoots";
  // Two harpoons are spent and no ball, although the ball is what the ship shows as chosen: the
  // shot takes what fits the target, whatever the choice.
  EXPECT_EQ(a.Ship().Stock(Harpoon2), 999'998);
  EXPECT_EQ(a.Ship().Stock(EliteCannon), 1'000'000);

  a.Send(CmdSelectTarget, b.Ship().Id());
  a.Send(CmdSelectAmmo, StockWind);
  EXPECT_EQ(*a.Ship().ammo, EliteCannon) << "neither an attack nor an item changes it";
}

TEST_F(Combat, OnlyAShipUnderTheAutopilotReturnsByItselfAndOnlyToAMapItsLevelOpens) {
  Hull& hull = world.Server().ShipRules().hull;
  b.OnServer().autopilotOn = true;
  // Duel gives both players level 2, which opens this map. Level 1 does not, so the return has to
  // fall back to map 0.
  b.OnServer().pirateLevel = 1;
  for (TestClient* player : {&a, &b}) hull.TakeDamage(player->OnServer(), IntMax, "", false, 0);
  world.Step();
  EXPECT_EQ(*b.Ship().sunkBy, "Bilinmeyen bir düşman");

  // The return comes five seconds after the sinking: not yet at 4.9, done at 5.1.
  world.Run(4.9s);
  EXPECT_TRUE(b.Ship().IsSunk());
  world.Run(0.2s);
  EXPECT_EQ(*b.Ship().hp, 8000);
  EXPECT_EQ(b.Ship().Map(), 0) << "its level does not open the map where it sank";
  EXPECT_TRUE(b.HasLogLine("Harita 1-1 haritasında %10 canla yeniden doğdun"));

  world.Run(10s);
  EXPECT_TRUE(a.Ship().IsSunk()) << "a player at the helm decides for himself";
}

// Each case gives the delay asked for, how long the full bar is kept and the delay that the
// monster stores. 5 is cut to 3 and -1 raised to 0, while 0.01 is stored as it is but is too short
// to keep the bar.
TEST_F(Combat, AKillKeepsItsBarFullUntilItsNumberShowsButNoLongerThanThreeSeconds) {
  std::vector<float> delaysShown;
  a.net.OnCallOn<Targetable>(
      RpcHit, [&](const Targetable&, int, bool, float delay) { delaysShown.push_back(delay); });
  const struct {
    float textDelay, kept, deathDelay;
  } cases[] = {{0.84f, 0.84f, 0.84f}, {5, 3, 3}, {0.01f, 0, 0.01f}, {-1, 0, 0}};
  for (const auto& [textDelay, kept, deathDelay] : cases) {
    Monster& monster =
        world.Server().PopulationRules().spawner.SpawnMonster(PvpMap, 0, a.Ship().Position() + Vec3(8, 0, 0));
    // Copied now, because the monster is removed within the case and its reference must not be
    // used after that.
    const NetId id = monster.Id();
    const int full = monster.hp;
    world.Step();
    monster.TakeDamage(world.Server().ShipRules(), {full, &a.OnServer(), false, textDelay});
    EXPECT_FLOAT_EQ(monster.deathDelay, deathDelay) << textDelay;
    EXPECT_EQ(monster.ShownHp(), kept > 0 ? full : 0) << textDelay;
    world.Step();
    // With no time to keep the bar there is nothing to watch, and kept - 0.1 would be negative.
    if (kept == 0) continue;

    world.Run(TestWorld::Seconds(kept - 0.1));
    const Targetable* seen = a.net.Find<Targetable>(id);
    ASSERT_TRUE(seen) << textDelay;
    EXPECT_EQ(seen->ShownHp(), full) << textDelay;
    world.Run(0.2s);
    EXPECT_FALSE(a.net.FindObject(id)) << "gone when its number shows";
  }
  // The clients are sent the delay as it was asked for, 5 and -1 included; the limits apply to the
  // monster's own delay.
  EXPECT_THAT(delaysShown, ElementsAre(0.84f, 5, 0.01f, -1));
}

TEST_F(Combat, AForbiddenAttackIsRefusedWithItsReason) {
  // Returns a word of its own when the attack is accepted, so that a toast left from the case
  // before cannot pass for a refusal.
  const auto refusal = [&] {
    Attack();
    return a.Ship().attacking ? "attacking" : a.LastToast();
  };
  // The reasons pile up and none is taken away, so each answer also shows the order of the checks:
  // hidden first, then the map, then the administrator, then the fleet.
  world.Context().events.fleetProtected = [](auto&, auto&) { return true; };
  EXPECT_EQ(refusal(), "Filo arkadaşına ya da dost filoya (dost ateşi kapalı) ateş edilemez.");
  b.OnServer().isSubAdmin = true;
  EXPECT_EQ(refusal(), "Yöneticilere saldırılamaz.");
  Place(a.OnServer(), 0);
  EXPECT_EQ(refusal(), "Bu harita PvE: burada oyunculara saldırılamaz (PvP haritaları: 2-1, 3-1, 4-1)");
  a.OnServer().hidden = true;
  EXPECT_EQ(refusal(), "Görünmez durumdayken saldıramazsın.");
}

TEST_F(Combat, RunningOutIsSaidOnceAndTheAttackGoesOn) {
  // Too few for a full salvo of sixty, yet they are fired: the armour's message shows that
  // something hit. In twenty seconds several more salvos fall due, and still the lack is told
  // once.
  a.OnServer().stock.Set(HollowCannon, 25);
  a.OnServer().stock.Set(StockPowder, 1);
  b.OnServer().stock.Set(StockArmor, 0);
  b.OnServer().armorOn = true;
  a.Send(CmdUseItem, ItemPowder);
  Attack();
  world.Run(20s);
  EXPECT_THAT(a.toasts,
              ElementsAre("Barut açıldı", "Oyuk Gülle bitti! Marketten alabilirsin, saldırı devam edecek."));
  EXPECT_THAT(b.toasts, ElementsAre("Çelik Zırh bitti!"));

  a.Send(CmdSelectAmmo, 35);
  a.Send(CmdSelectAmmo, EliteCannon);
  // The attack never ended, so choosing balls that are in stock fires at once. This is the first
  // salvo to find the powder gone, and so the first to say it.
  EXPECT_EQ(a.Ship().Stock(EliteCannon), 999'940);
  EXPECT_EQ(a.LastToast(), "Barut bitti!");
}

TEST_F(Combat, TheEagleEyeReachesFartherAndItAndArmourEachTakeATenth) {
  Place(b.OnServer(), PvpMap, 45, 0);
  b.Send(CmdUseItem, ItemArmor);
  Attack();
  world.Run(1s);
  // At 45 units the balls do not reach, so no armour is used up either.
  EXPECT_EQ(*b.Ship().hp, 80'000);

  a.Send(CmdUseItem, ItemEagle);
  world.Run(1s);
  // The two tenths multiply: 2530 * 0.9 * 0.9 = 2049.3 and 2750 * 0.81 = 2227.5.
  EXPECT_THAT(80'000 - b.Ship().hp, AllOf(Ge(2049), Le(2228)));
  EXPECT_EQ(a.Ship().Stock(StockEagle), 999'999);
  EXPECT_EQ(b.Ship().Stock(StockArmor), 999'999);
}

TEST_F(Combat, AShotOutlivesNeitherItsTargetNorItsShip) {
  Attack();
  // The salvo is still in flight here, as it needs more than 0.7 s. Next the shooter leaves
  // instead, and its balls must do no harm.
  b.Leave();
  world.Run(1s);
  EXPECT_FALSE(a.Ship().attacking);

  TestClient& back = world.Join("Veli");
  back.Send(CmdSelectTarget, a.Ship().Id());
  back.Send(CmdSetAttacking, true);
  back.Leave();
  world.Run(1s);
  EXPECT_EQ(*a.Ship().hp, 80'000);
}

TEST_F(Combat, RepairComesInStepsAndAHitBreaksItOff) {
  const auto& healed = b.Record(RpcHealed);
  b.OnServer().hp = 70'000;
  b.Send(CmdRepair, true);
  b.Send(CmdMoveTo, b.Ship().Position() + Vec3(20, 0, 0));
  world.Run(7.2s);
  // 10,000 points are missing, so the last step gives just the 2000 that remain. The refused order
  // to move does not break the repair off.
  EXPECT_THAT(healed, ElementsAre(4000, 4000, 2000));
  EXPECT_THAT(b.toasts,
              ElementsAre("Tamir olurken hareket edemezsin (VIP: yürüyen tamirci).", "Tamir tamamlandı!"));

  b.OnServer().hp = 70'000;
  b.Send(CmdRepair, true);
  Attack();
  world.Run(1s);
  EXPECT_EQ(b.LastToast(), "Tamir yarıda kesildi!");
  b.Send(CmdRepair, true);
  EXPECT_EQ(b.LastToast(), "Saldırı altındayken tamir edilemez!");
}

TEST_F(Combat, ARepairAskedForAgainWhileItRunsKeepsItsPace) {
  const auto& healed = b.Record(RpcHealed);
  b.OnServer().hp = 70'000;
  b.Send(CmdRepair, true);
  // The requests must neither start the three seconds anew nor bring a step of their own; either
  // would change the count.
  for (int second = 0; second < 3; ++second) {
    world.Run(1s);
    b.Send(CmdRepair, true);
  }
  EXPECT_THAT(healed, ElementsAre(4000)) << "the second step is three seconds after the first";
  world.Run(1s);
  EXPECT_THAT(healed, ElementsAre(4000, 4000));
}

TEST_F(Combat, RepairIsRefusedAtFullHealthAndForFourSecondsAfterAHitAndIgnoredWhenSunk) {
  b.OnServer().lastHitTime = world.Context().clock.Time();
  b.Send(CmdRepair, true);
  EXPECT_EQ(b.LastToast(), "Geminiz zaten sağlam.") << "before the hit is looked at";

  b.OnServer().hp = 70'000;
  for (const auto& [since, refused] : {std::pair(3.9, true), std::pair(4.1, false)}) {
    // Cleared in each round, so that an accepted repair shows as an empty last toast.
    b.toasts.clear();
    b.OnServer().lastHitTime = world.Context().clock.Time() - since;
    b.Send(CmdRepair, true);
    EXPECT_EQ(b.LastToast(), refused ? "Saldırı altındayken tamir edilemez!" : "") << since;
    EXPECT_EQ(*b.Ship().repairing, !refused) << since;
  }

  // Ends the repair that the 4.1 s case began; otherwise the flag would still be set from there.
  b.Send(CmdRepair, false);
  b.OnServer().hp = 0;
  b.Send(CmdRepair, true);
  EXPECT_FALSE(b.Ship().repairing);
  EXPECT_EQ(b.LastToast(), "");
}

TEST_F(Combat, ACaptureMovesATenthOfTheGoldOnceAnHourAndSurvivesACrash) {
  // 30% of 80,000 is 24,000: one point more is refused, the limit itself is accepted. The refused
  // try does not hold up the next one.
  b.OnServer().hp = 24'001;
  a.Send(CmdCapture, b.Ship().Id());
  EXPECT_EQ(a.LastToast(), "Bu gemi ele geçirilemez (canı %30'un altında olmalı).");
  b.OnServer().hp = 24'000;
  world.Step();
  a.Send(CmdCapture, b.Ship().Id());
  EXPECT_EQ(a.LastToast(), "Veli ele geçirildi! +100.000 altın");
  EXPECT_EQ(b.LastToast(), "Ali gemini ele geçirdi! -100.000 altın");

  TestClient& third = world.Join("Can");
  Place(third.OnServer(), PvpMap);
  third.Send(CmdCapture, b.Ship().Id());
  EXPECT_EQ(third.LastToast(), "Bu oyuncu kısa süre önce ele geçirilmiş.");

  world.CrashAndRestart();
  // The gold moved and none was made: 1,100,000 + 900,000 is what the two had before.
  EXPECT_EQ(world.Account("Ali").gold, 1'100'000);
  EXPECT_EQ(world.Account("Veli").gold, 900'000);
}

TEST_F(Combat, ACaptureOfAShipWithoutGoldTellsBothThatThereWasNone) {
  // A tenth of 9 is less than one coin, so nothing moves, but the capture still counts as made.
  b.OnServer().gold = 9;
  b.OnServer().hp = 1000;
  world.Step();
  a.Send(CmdCapture, b.Ship().Id());
  EXPECT_EQ(a.LastToast(), "Veli ele geçirildi ama gemide altın yoktu.");
  EXPECT_EQ(b.LastToast(), "Ali gemini ele geçirdi ama gemide altın yoktu.");
  EXPECT_EQ(*b.Ship().gold, 9);
}

TEST_F(Combat, ACaptureWantsAWeakShipWithinElevenUnitsAndEachCaptorTakesAShipOnce) {
  b.OnServer().hp = 1000;
  Place(b.OnServer(), PvpMap, 11.2f, 0);
  world.Step();
  a.Send(CmdCapture, b.Ship().Id());
  EXPECT_EQ(a.LastToast(), "Ele geçirmek için hedefe yaklaş.");

  NpcShip& pirate = world.Server().PopulationRules().spawner.SpawnNpc(
      PvpMap, KindPirate, a.Ship().Position() + Vec3(0, 0, 10.8f));
  pirate.goldReward = 5000;
  world.Step();
  a.Send(CmdCapture, pirate.Id());
  EXPECT_EQ(a.LastToast(), "Bu gemi ele geçirilemez (canı %30'un altında olmalı).");
  // Multiplied before it is divided, so that whole numbers lose as little as possible.
  pirate.hp = pirate.maxHp * 3 / 10;
  world.Step();
  a.Send(CmdCapture, pirate.Id());
  EXPECT_EQ(a.LastToast(), "Korsan Gemisi ele geçirildi! +500 altın");
  EXPECT_EQ(*a.Ship().gold, 1'000'500);
  // The 500 come out of what the pirate carries, so its later reward is smaller by as much.
  EXPECT_EQ(pirate.goldReward, 4500);
  EXPECT_FALSE(pirate.IsDead()) << "a capture sinks nothing";

  a.toasts.clear();
  a.Send(CmdCapture, pirate.Id());
  EXPECT_TRUE(a.toasts.empty()) << "within three seconds of the last, without a word";
  world.Run(3s);
  a.Send(CmdCapture, pirate.Id());
  EXPECT_EQ(a.LastToast(), "Bu gemiyi zaten ele geçirdin.");
}

TEST_F(Combat, AnAttackReachesAsFarAsItsAmmunitionFromCentreToCentre) {
  // A monster takes harpoons, of range 15 on this design; a ship takes balls, of the mean range of the
  // cannons aboard: half of them of range 40 and half of 52.
  Monster& monster = world.Server().PopulationRules().spawner.SpawnMonster(PvpMap, 0, a.Ship().Position());
  a.OnServer().cannonShip.Set(0, 30);
  a.OnServer().cannonShip.Set(9, 30);
  const struct {
    NetObject& target;
    int ammo;
    // The ball's limit is the mean of the two halves, (40 + 52) / 2 = 46, tried 0.1 to either
    // side.
    float out, in;
  } cases[] = {{monster, Harpoon1, 15.1f, 14.9f}, {b.OnServer().Whole(), HollowCannon, 46.1f, 45.9f}};
  for (const auto& [target, ammo, out, in] : cases) {
    const auto put = [&](float x) { target.SetPosition(a.Ship().Position() + Vec3(0, 0, x)); };
    put(out);
    world.Step();
    a.Send(CmdSelectTarget, target.Id());
    a.Send(CmdSelectAmmo, ammo);
    a.Send(CmdSetAttacking, true);
    world.Run(0.5s);
    EXPECT_EQ(a.Ship().Stock(ammo), 1'000'000) << ammo << " holds its fire out of range";
    // No new command is sent: the attack has been waiting and fires by itself once the target is
    // in range.
    put(in);
    world.Run(0.5s);
    EXPECT_LT(a.Ship().Stock(ammo), 1'000'000) << ammo << " fires within it";
    a.Send(CmdSetAttacking, false);
    // Longer than the six seconds between salvos, so that the next case starts loaded.
    world.Run(7s);
  }
}

TEST_F(Combat, LeavingIsRefusedForThreeSecondsAfterAHitAndOtherwiseOnlyBegunWithTheLinkKeptOpen) {
  const auto& begun = b.Record(TargetBeginQuit);
  Attack();
  world.Run(1s);
  // Without this a second salvo would follow and begin the three seconds again.
  a.Send(CmdSetAttacking, false);
  b.Send(CmdRequestQuit);
  EXPECT_EQ(b.LastToast(), "Saldırı altındasın! Çıkmak için saldırının bitmesini bekle.");
  EXPECT_TRUE(begun.empty());

  world.Run(3s);
  b.Send(CmdMoveTo, b.Ship().Position() + Vec3(30, 0, 0));
  b.Send(CmdRequestQuit);
  EXPECT_EQ(begun.size(), 1u);
  EXPECT_FALSE(b.OnServer().controller.IsMoving()) << "the ship stops";
  world.Run(31s);
  EXPECT_TRUE(b.InGame()) << "the client closes the link when its countdown ends";
  b.Leave();
  EXPECT_FALSE(world.Context().ships.LiveShip(b.Id()));
}

TEST_F(Combat, ACandleRaisesTheElitePointsOfASalvo) {
  a.Send(CmdUseItem, ItemCandle);
  EXPECT_EQ(a.LastToast(), "Mum yakıldı (1/10): yanındayken mum başına %10 fazla EP, en çok %50");
  a.Send(CmdUseItem, ItemCandle);
  EXPECT_EQ(a.LastToast(), "Yeni mum için 10 sn bekle.");

  a.Send(CmdSelectAmmo, SnowCannon);
  Attack();
  // One candle burns, as the second was refused: 120 points and a tenth make 132. They are
  // credited when the salvo leaves, before it lands.
  EXPECT_EQ(*a.Ship().elitePoints, 132);
  world.Skip(5min);
  EXPECT_TRUE(a.Ship().candles.empty());
}

TEST_F(Combat, DamageBeyondThirtyTwoBitsSinksInsteadOfHealing) {
  // The salvo's product passes 2,147,483,647. Wrapped round to a negative number, it would add
  // hull points instead of taking them.
  a.OnServer().damagePercent = IntMax;
  a.Send(CmdSelectAmmo, IceCannon);
  a.Send(CmdUseItem, ItemPowder);
  Attack();
  world.Run(1s);
  EXPECT_TRUE(b.Ship().IsSunk());
}

}  // namespace
}  // namespace saltmere

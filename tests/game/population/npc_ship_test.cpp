/*
 * Sets computer-run ships against test clients in an otherwise empty sea and checks when they
 * fire, whom they hold as target, what they pay when sunk and what a client is given to draw.
 * Strike and Kill deal damage straight on the server, while Attack goes through the client's own
 * commands. Game time moves when the world is run, so two waits around a check bracket the moment
 * at which something has to happen.
 */
#include "game/data/loot_keys.h"
#include "game/data/ship_design_db.h"
#include "game/population/sea.h"

namespace saltmere {
namespace {

using NpcShips = Sea;

TEST_F(NpcShips, APirateFiresOnlyOnceHitThenLiesAbeamAndKeepsItsPace) {
  const auto& volleys = ali.Record(RpcNpcShoot);
  NpcShip& pirate = Npc(KindPirate, At(3));
  world.Run(4500ms);
  EXPECT_TRUE(volleys.empty());
  EXPECT_NE(pirate.Position(), At(3));

  const Vec3 stopped = pirate.Position();
  const int hp = ali.Ship().hp;
  // One point of damage is enough to make the pirate hold Ali as its target. The first volley then
  // has to come between 0.7 and 0.9 s after the hit.
  Strike(pirate, 1, &ali);
  world.Run(700ms);
  EXPECT_TRUE(volleys.empty());
  world.Run(200ms);
  EXPECT_EQ(Count(volleys), 1);
  // The volley has been announced but is still in flight, so no hit points are gone yet.
  EXPECT_EQ(ali.Ship().hp, hp);
  EXPECT_NEAR(std::abs(DeltaAngle(pirate.Heading(), HeadingOf(At(0) - stopped))), 90, 0.1);

  // Brings the time since the hit to 5.6 s, and the next wait to 6.0 s. With the first volley at
  // 0.7 to 0.9 s, a second one in that gap fits a reload of 5 s.
  world.Run(4700ms);
  EXPECT_EQ(Count(volleys), 1);
  EXPECT_NEAR(hp - ali.Ship().hp, 1750, 250);
  world.Run(400ms);
  EXPECT_EQ(Count(volleys), 2);
  EXPECT_EQ(pirate.Position(), stopped);
}

TEST_F(NpcShips, ASunkPiratePaysLingersForItsLastNumberAndIsReplaced) {
  auto& pirate = static_cast<Targetable&>(*Stock(PopulationKind::Pirate, 10).front());
  // The handle turns false once the object is gone, which tells a sunk ship that still lingers
  // from one that has been removed.
  const Handle<Targetable> wreck = pirate;
  pirate.Teleport(At(10), 0);
  pirate.hp = 1;
  ali.OnServer().stock.Set(HollowCannon, 1000);
  Attack(pirate);
  ASSERT_TRUE(world.RunUntil([&] { return pirate.IsDead(); }, 5s));
  EXPECT_TRUE(ali.HasLogLine("Korsan Gemisi batırıldı (+1.500 inci, +2.000 TP)"));
  EXPECT_TRUE(wreck);

  world.Run(29s);
  EXPECT_FALSE(wreck);
  EXPECT_EQ(Rules().stock.Alive(0, PopulationKind::Pirate), 9);
  world.Run(2s);
  EXPECT_EQ(Rules().stock.Alive(0, PopulationKind::Pirate), 10);
}

TEST_F(NpcShips, TheFirstAttackerIsHeldUntilItSailsOffEscapesOrLeaves) {
  TestClient& veli = world.Join("Veli");
  Place(veli.OnServer(), 0, 5);
  NpcShip& pirate = Npc(KindPirate, At(0, 0));
  Strike(pirate, 1, &ali);
  Strike(pirate, 1, &veli);
  // The hold breaks somewhere between 26 and 27 units from the pirate, so these two places sit on
  // either side of the limit.
  Place(ali.OnServer(), 0, 26);
  world.Step();
  EXPECT_TRUE(pirate.IsAttacking(ali.OnServer()));
  Place(ali.OnServer(), 0, 27);
  world.Step();
  EXPECT_FALSE(pirate.aggro.IsSet());

  Strike(pirate, 1, &veli);
  world.Context().events.escaped(veli.OnServer());
  EXPECT_FALSE(pirate.aggro.IsSet());

  // With a volley in the air.
  Strike(pirate, 1, &veli);
  // Long enough for the volley to leave the guns, so that Veli disappears while it is under way.
  world.Run(1s);
  veli.Leave();
  world.Run(1s);
  EXPECT_FALSE(pirate.aggro.IsSet());
}

TEST_F(NpcShips, WhoeverOutrangesItIsHeldButNeverHit) {
  ShipCombat& ship = ali.OnServer();
  ship.rangePercent = 200;
  ship.fullSight = true;
  ship.stock.Set(HollowCannon, 1000);
  NpcShip& pirate = Npc(KindPirate, At(29));
  // Puts the next wander far beyond the 4 s of the test, so the distance of 29 stays as set.
  pirate.nextWander = 1000;
  Attack(pirate);
  world.Run(4s);
  EXPECT_TRUE(pirate.IsAttacking(ship));
  EXPECT_EQ(ship.hp, ship.maxHp);
  ali.Send(CmdSetAttacking, false);
  EXPECT_FALSE(pirate.IsAttacking(ship));
}

TEST_F(NpcShips, AVolleyDiesWithTheShipThatFiredIt) {
  NpcShip& pirate = Npc(KindPirate, At(10));
  Strike(pirate, 1, &ali);
  world.Run(1s);
  Strike(pirate, IntMax, &ali, 3);
  world.Run(2s);
  EXPECT_EQ(ali.Ship().hp, ali.Ship().maxHp);
}

TEST_F(NpcShips, TheBlackPearlIsSharedByDamageUnlessItsEventHasATable) {
  TestClient& veli = world.Join("Veli");
  Pays(LootKey::BlackPearlLast, LootType::Gem, 5);
  Pays(LootKey::BlackPearlLucky, LootType::Cookie, 7);
  const auto fight = [&] {
    Rules().events.FireNow("pearl1", 0);
    Targetable& pearl = *OfEvent("pearl1").at(0);
    // Veli has to strike first and Ali last, because the final blow earns a prize of its own.
    // Coral splits 225,000 to 75,000, three to one, so Ali's huge last hit counts just for the
    // quarter that was left.
    Strike(pearl, 750'000, &veli);
    Kill(pearl, &ali);
    world.Step();
  };
  const int coral = ali.Ship().coral;
  fight();
  EXPECT_EQ(ali.Ship().coral, coral + 75'000);
  EXPECT_EQ(veli.Ship().coral, coral + 225'000);
  EXPECT_EQ(ali.Ship().gems, 5);
  // Either captain may draw the lucky prize, hence the sum.
  EXPECT_EQ(ali.Ship().cookies + veli.Ship().cookies, 7);

  Pays("ev:pearl1", LootType::Gem, 100);
  fight();
  // The event's own table pays Ali 100 on top of the earlier 5. The prize for the last blow is not
  // added again, and Veli's coral stays where it was.
  EXPECT_EQ(ali.Ship().gems, 105);
  EXPECT_EQ(veli.Ship().coral, coral + 225'000);
}

TEST_F(NpcShips, ANewCaptainSinksABanditBoatWithTheSixthSalvo) {
  const auto& payments = ali.Record(TargetGoldToastRpc);
  Attack(Npc(KindBoat, At(10)));
  world.Run(40s);
  // 360 balls short of a million, which over six salvos makes 60 a salvo.
  EXPECT_EQ(ali.Ship().Stock(HollowCannon), 999'640);
  EXPECT_EQ(ali.Ship().gold, 1'035'000);
  ASSERT_EQ(Count(payments), 1);
  EXPECT_EQ(payments[0], std::tuple(35'000));
}

TEST_F(NpcShips, ARenamedShipStillCountsForItsQuest) {
  EditEconomy([](LootDB::Data& document) { document.names = {{"npc:2", "Kara Mike"}}; });
  ali.OnServer().quests.Add({.id = 21, .state = QuestActive});
  Kill(Npc(KindCalico, At(10)), &ali);
  world.Step();
  EXPECT_TRUE(ali.HasLogLine("Kara Mike batırıldı"));
  EXPECT_EQ(ali.Ship().quests[0].progress, 1);
}

TEST_F(NpcShips, AClientIsToldWhatToDraw) {
  // Steps the world once so that the new ship reaches Ali's client, then returns the client's copy
  // and not the server's object.
  const auto replica = [&](NpcShip& npc) -> const NpcShip& {
    world.Step();
    return *ali.net.Find<NpcShip>(npc.Id());
  };
  EXPECT_STREQ(replica(Npc(KindCalico, At(5))).ModelResource(), "Models/NpcCalicoMike");
  EXPECT_EQ(replica(Npc(NpcGemiDB::KindOf(41), At(5))).GemiSprite(), 41);
  EXPECT_TRUE(replica(Npc(KindBlackPearl, At(150))).IsPearlModel());

  const int design = ShipDesignDB::GhostRiderDesign;
  const NpcShip& ghost =
      replica(*Rules().spawner.SpawnEventNpc({.id = "e", .kind = -1, .design = design}, 0));
  EXPECT_EQ(ghost.DesignSprite(), design);
  EXPECT_EQ(ghost.ShownName(), ali.data.DesignName(design));
}

}  // namespace
}  // namespace saltmere

/*
 * Checks how floating treasures are taken, what they pay and when they come back or sink. A ship
 * takes a sparkle by touching it, whereas a chest must be sailed to by order, waited at for half a
 * second and paid for with a key. Loot tables are fixed to one exact amount where the payout
 * matters. Handles show whether a treasure still exists after it has been taken.
 */
#include <gmock/gmock.h>

#include "game/data/loot_keys.h"
#include "game/data/quest_db.h"
#include "game/population/sea.h"

namespace saltmere {
namespace {

using namespace TreasureKind;

struct Salvage : Sea {
  Handle<Treasure> Put(int kind, Vec3 at) { return Rules().treasures.SpawnAt(at, kind); }

  std::vector<Treasure*> Gifts() {
    std::vector<Treasure*> gifts;
    for (Treasure& treasure : Rules().treasures.Active()) {
      if (treasure.IsGift()) gifts.push_back(&treasure);
    }
    return gifts;
  }
};

TEST_F(Salvage, ASparkleWithinReachScoresAdvancesQuestsAndComesBackElsewhere) {
  const auto quests = ali.data.Quests();
  // The iterator points into the local list of quests, so that list has to outlive it. The first
  // quest with a collecting goal will do.
  const auto collect = std::ranges::find(quests, QuestDB::Goal::Collect, &QuestDB::Quest::goal);
  ali.OnServer().quests.Add({.id = collect->id, .state = QuestActive});
  world.Context().config.SetPopulation(0, PopulationKind::Sparkle, 2);
  // The two sparkles lie on either side of the limit of reach: 3.1 is taken, 3.2 is not.
  const auto near = Put(SparkleType, At(-3.1f));
  const auto far = Put(SparkleType, At(3.2f));

  // A hidden ship takes nothing, even within reach.
  ali.OnServer().hidden = true;
  world.Step();
  EXPECT_TRUE(near);
  ali.OnServer().hidden = false;
  world.Step();
  EXPECT_FALSE(near);
  EXPECT_TRUE(far);
  EXPECT_THAT(*ali.Ship().controller.score, testing::AnyOf(50, 100));
  EXPECT_EQ(ali.Ship().quests[0].progress, 1);
  EXPECT_TRUE(ali.HasLogLine("Pırıltıdan çıktı: "));
  // The replacement is due within about three seconds, so the two sparkles are complete again.
  world.Run(3100ms);
  EXPECT_EQ(Rules().stock.Alive(0, PopulationKind::Sparkle), 2);
}

TEST_F(Salvage, ASparkleIsTakenBySailingOntoItAndAChestByBeingSentToItWithAKey) {
  const auto& lines = ali.Record(TargetLootLinesRpc);
  EditEconomy([](LootDB::Data& document) {
    document.tables.push_back({LootKey::Sparkle, {{LootType::Stock, StockPowder, 5, 5}}});
    document.tables.push_back({LootKey::Chest, {{LootType::Gem, 0, 3, 3}}});
  });
  const Vec3 start = ali.OnServer().Position();
  const Vec3 at = MapData::SnapToLattice(start + Vec3(10, 0, 0));
  const auto sparkle = Put(SparkleType, at);
  ali.Send(CmdGoToChest, sparkle->Id());
  world.Run(2s);
  EXPECT_TRUE(sparkle);
  EXPECT_EQ(ali.OnServer().Position(), start) << "a sparkle is no destination";
  EXPECT_TRUE(ali.toasts.empty() && lines.empty());

  const int powder = ali.Ship().Stock(StockPowder);
  ali.Send(CmdMoveTo, at);
  ASSERT_TRUE(world.RunUntil([&] { return !sparkle; }, 10s));
  world.Step();
  using Lines = std::tuple<std::string, std::vector<std::string>, std::vector<int>, bool>;
  EXPECT_THAT(lines, testing::ElementsAre(Lines{"Pırıltıdan çıktı", {"5 Barut"}, {6}, true}));
  EXPECT_EQ(ali.Ship().Stock(StockPowder), powder + 5) << "a stock type's slot is the one that grew";

  const Vec3 there = MapData::SnapToLattice(at + Vec3(0, 0, 10));
  const auto chest = Put(ChestType, there);
  // Without a key the ship still sails to the chest and stops within the opening radius. The
  // refusal comes there and leaves the chest in place.
  ali.OnServer().stock.Set(StockKey, 0);
  ali.Send(CmdGoToChest, chest->Id());
  ASSERT_TRUE(world.RunUntil([&] { return ali.LastToast() != ""; }, 20s));
  EXPECT_EQ(ali.LastToast(), "Sandık anahtarın yok! Önce marketten Sandık Anahtarı al.");
  EXPECT_LT(DistanceXZ(ali.OnServer().Position(), there), Treasure::ChestOpenRadius);
  EXPECT_TRUE(chest);

  ali.OnServer().stock.Set(StockKey, 1);
  ali.Send(CmdGoToChest, chest->Id());
  world.Run(400ms);
  EXPECT_TRUE(chest) << "opened only after half a second beside it";
  // 400 ms have passed beside the chest, so the half second ends inside this window.
  ASSERT_TRUE(world.RunUntil([&] { return !chest; }, 200ms));
  world.Step();
  EXPECT_EQ(ali.Ship().Stock(StockKey), 0);
  EXPECT_THAT(lines.back(), testing::FieldsAre("Sandıktan çıktı", testing::ElementsAre("3 Mercan"),
                                               testing::ElementsAre(2), false));
}

TEST_F(Salvage, AChestNeedsAKeyAndIsReplacedAfterNinetySeconds) {
  const Handle<NetObject> chest = Stock(PopulationKind::Chest, 30).front();
  Place(ali.OnServer(), 0, chest->Position().x + 5, chest->Position().z);
  ali.OnServer().stock.Set(StockKey, 0);
  ali.Send(CmdGoToChest, chest->Id());
  world.Run(5s);
  // Five seconds beside the chest may bring one refusal and not a stream of them.
  EXPECT_EQ(std::ranges::count(ali.toasts, "Sandık anahtarın yok! Önce marketten Sandık Anahtarı al."), 1);

  Pays(LootKey::Chest, LootType::Gem, 3);
  ali.OnServer().stock.Set(StockKey, 2);
  ali.Send(CmdGoToChest, chest->Id());
  ASSERT_TRUE(world.RunUntil([&] { return !chest; }, 1s));
  EXPECT_EQ(ali.Ship().Stock(StockKey), 1);
  EXPECT_EQ(world.Account("Ali").statChests, 1);
  EXPECT_TRUE(ali.HasLogLine("Sandıktan çıktı: 3 "));
  // 89 s and then 2 more put the 90 s of the replacement between the two counts.
  world.Run(89s);
  EXPECT_EQ(Rules().stock.Alive(0, PopulationKind::Chest), 29);
  world.Run(2s);
  EXPECT_EQ(Rules().stock.Alive(0, PopulationKind::Chest), 30);
}

TEST_F(Salvage, AClickNearAnItemTakesItWithItsOwnKeyAndTable) {
  const struct {
    int kind;
    const char* table;
    const char* line;
  } cases[] = {{CandyType, LootKey::Candy, "Baston Şeker: 1 "},
               {CookieType, LootKey::Cookie, "Kurabiye Adam: 1 "},
               {IceBoxType, LootKey::IceBox, "Buz sandığından çıktı: 1 "},
               {GiftType, LootKey::Gift, "Hediye Paketi: 1 "}};
  ali.OnServer().stock.Set(StockIceKey, 1);
  for (const auto& [kind, table, line] : cases) {
    Pays(table, LootType::Gem, 1);
    // Measured from where the ship is now, because taking the previous item has moved it.
    const Vec3 at = MapData::SnapToLattice(ali.OnServer().Position() + Vec3(10, 0, 0));
    const auto item = Put(kind, at);
    // The click falls 4 units beside the item and still has to lead to it being taken.
    ali.Send(CmdMoveTo, at + Vec3(0, 0, 4));
    EXPECT_TRUE(world.RunUntil([&] { return !item; }, 10s)) << line;
    EXPECT_TRUE(ali.HasLogLine(line)) << line;
  }
  // The ice box used up the one ice key. The other three kinds were opened without a key in stock
  // being set for them.
  EXPECT_EQ(ali.Ship().Stock(StockIceKey), 0);
}

TEST_F(Salvage, LeavingTheCircleRestartsTheWait) {
  Treasure& candy = *Put(CandyType, At(1));
  // Lets time pass, moves the ship and then asks, so each answer belongs to the new place. Asking
  // is also what starts, restarts or ends the wait.
  const auto doneAfter = [&](auto wait, float x) {
    world.Run(wait);
    Place(ali.OnServer(), 0, x);
    return Rules().collecting.ChestDwellDone(ali.OnServer(), &candy);
  };
  EXPECT_FALSE(doneAfter(0s, 0));
  // The candy is now 1.4 away instead of 1, which is outside the circle. Without a restart the
  // next question, 600 ms after the first, would already be answered with yes.
  EXPECT_FALSE(doneAfter(400ms, -0.4f));
  EXPECT_FALSE(doneAfter(200ms, 0));
  EXPECT_FALSE(doneAfter(400ms, 0));
  EXPECT_TRUE(doneAfter(200ms, 0));
  // The yes before has used up the wait, so the same question starts a new one.
  EXPECT_FALSE(doneAfter(0s, 0));
}

TEST_F(Salvage, TwoShipsAtOneChestSpendOneKey) {
  TestClient& veli = world.Join("Veli");
  Place(veli.OnServer(), 0);
  const auto chest = Put(ChestType, At(0));
  Pays(LootKey::Chest, LootType::Gem, 1);
  // Both orders go out before the world runs on, so the two ships wait at the chest at the same
  // time. Either may win, which is why the sums are checked.
  for (TestClient* player : {&ali, &veli}) {
    player->OnServer().stock.Set(StockKey, 1);
    player->net.Send(CmdGoToChest, chest->Id());
  }
  world.Run(3s);
  EXPECT_EQ(ali.Ship().Stock(StockKey) + veli.Ship().Stock(StockKey), 1);
  EXPECT_EQ(ali.Ship().gems + veli.Ship().gems, 1);
}

TEST_F(Salvage, ASnowmanBurstsIntoGiftsThatLandBeforeTheyAreTakenAndSinkInTheEnd) {
  const Handle<NpcShip> snowman = Npc(KindSnowman, At(0));
  Kill(*snowman);
  world.Run(200ms);
  const std::vector<Treasure*> gifts = Gifts();
  ASSERT_THAT(Count(gifts), testing::AllOf(testing::Ge(12), testing::Le(15)));
  // Gifts scatter up to 15 from the snowman. Snapping to the lattice may push one a little
  // farther, which the added LatticeH allows for.
  for (const Treasure* gift : gifts) EXPECT_LT(DistanceXZ(gift->Position(), At(0)), 15 + MapData::LatticeH);

  const Handle<Treasure> first = gifts[0];
  Place(ali.OnServer(), 0, first->Position().x, first->Position().z);
  ali.Send(CmdGoToChest, first->Id());
  world.Run(1s);
  EXPECT_TRUE(snowman);
  world.Run(1s);
  EXPECT_FALSE(snowman);
  // Ali has been on the spot for two seconds, well over the half second of waiting, yet the gift
  // has not landed and cannot be taken.
  EXPECT_TRUE(first);
  world.Run(500ms);
  EXPECT_FALSE(first);

  // Brings the time since the sinking to 298.7 s, and the next skip to 300.7 s, on either side of
  // a life of 300 s.
  world.Skip(296s);
  EXPECT_EQ(Gifts().size(), gifts.size() - 1);
  world.Skip(2s);
  EXPECT_TRUE(Gifts().empty());
}

TEST_F(Salvage, AnEventsGiftsKeepTheirLimitsAndPayTheEventsTable) {
  EditEconomy([](LootDB::Data& document) {
    document.eventNpcs = {{.id = "e", .gifts = true, .giftMin = 40, .giftMax = 10}};
  });
  Pays("evgift:e", LootType::Gem, 9);
  Rules().events.FireNow("e", 0);
  Kill(*OfEvent("e").at(0));
  world.Run(1s);
  // A minimum of 40 above a maximum of 10 still gives a fixed number, cut down to 30.
  ASSERT_EQ(Count(Gifts()), 30);

  Treasure& gift = *Gifts()[0];
  Rules().collecting.Take(ali.OnServer(), gift);
  // The second call finds the gift already taken and pays nothing, so the total is 9 and not 18.
  Rules().collecting.Take(ali.OnServer(), gift);
  EXPECT_EQ(ali.OnServer().gems, 9);
}

}  // namespace
}  // namespace saltmere

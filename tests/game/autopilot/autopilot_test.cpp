/*
 * Runs the autopilot in a simulated world and judges it by what a player could see: its status
 * text, toasts, stock, gold and kills. Most tests place Ali's ship on map 0, put targets around
 * it, send the start command with adjusted settings and let simulated time pass until the status
 * reads as expected. A few look directly at the mending of settings, the buying of supplies or the
 * rating of targets. The last two put a ship on each shipped map and watch for running aground,
 * earning nothing or lying idle.
 */
#include <gmock/gmock.h>

#include <map>

#include "game/autopilot/lookout.h"
#include "game/autopilot/protocol.h"
#include "game/autopilot/run.h"
#include "game/autopilot/supplies.h"
#include "game/data/economy_document.h"
#include "game/data/economy_store.h"
#include "game/data/game_data.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/population/treasure.h"
#include "game/ship/ship_services.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "support/game/test_world.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::ElementsAre;

// The members depend on one another in declaration order: the world, its population, the client,
// then the client's ship on the server. The settings are a local copy, so a change to them does
// nothing until Start sends them.
class AutopilotTest : public testing::Test {
 protected:
  AutopilotTest() { Place(ship, 0); }

  NpcShip& Npc(int kind, float x) { return sea.spawner.SpawnNpc(0, kind, Vec3(x, 0, 0)); }
  void Start() { ali.Send(CmdStartAutopilot, settings); }
  // The whole text must match, and the limit is simulated time. On a timeout the result is false,
  // so a status that shows only briefly has to be caught by this call and not looked up
  // afterwards.
  bool StatusBecomes(const std::string& status, TestWorld::Seconds limit = 60s) {
    return world.RunUntil([&] { return *ship.autopilotStatus == status; }, limit);
  }

  TestWorld world;
  PopulationServices& sea = world.Server().PopulationRules();
  TestClient& ali = world.Join("Ali");
  ShipCombat& ship = ali.OnServer();
  AutopilotSettings settings = AutopilotSettings::Default();
};

TEST(AutopilotSettingsTest, WhatIsOutOfRangeOrUnknownIsMended) {
  const GameData data;
  const AutopilotSettings mended =
      Sanitize({.piratePrio = 9,
                .cannon1 = 6,
                .harpoon1 = -1,
                .harpoon2 = -1,
                .repairPercent = 95,
                .runMinutes = 1500,
                .endAction = 7,
                .npcList = {"Rackham", "", "rackham", " Rackham", "Rackham ", "Rackham", "Calico Mike"},
                .npcCounts = {250'000, 1, 1, 1, 1, 9},
                .evNpcList = {"ev:gone"}},
               data);
  // Numbers beyond a range go to its nearer end: 9 to 5, 95 to 90, 1500 to 1499. The first ball
  // and harpoon must exist, so 6 becomes 3 and -1 becomes 0, while the second ones may be absent:
  // -1 stays, and the unset cannon2 becomes -1.
  EXPECT_THAT((std::vector{mended.piratePrio, mended.cannon1, mended.cannon2, mended.harpoon1,
                           mended.harpoon2, mended.repairPercent, mended.runMinutes, mended.endAction}),
              ElementsAre(5, 3, -1, 0, -1, 90, 1499, 1));
  EXPECT_THAT(mended.npcList, ElementsAre("Rackham", "Calico Mike"));
  // Counts belong to names by position and go when their name goes. The 9 was the repeated
  // Rackham's, and Calico Mike in seventh place has no count among the six sent, so his limit is
  // 0.
  EXPECT_THAT(mended.npcCounts, ElementsAre(99'999, 0));
  // Event targets are checked against the economy in the game data, and this data lists no such
  // key.
  EXPECT_TRUE(mended.evNpcList.empty());
  EXPECT_TRUE(mended.eventOn && mended.evChestOn) << "a record from before the event section";
  EXPECT_THAT((std::vector{mended.evNpcPrio, mended.evPickPrio, mended.evCannon2}), ElementsAre(4, 3, 4));
}

TEST_F(AutopilotTest, NeitherAnAllowanceOfNothingNorACutRecordStartsIt) {
  ship.apBaseMinutes = 0;
  Start();
  EXPECT_EQ(ali.LastToast(), "Bugünkü 0 dk Yardımcı Kaptan süren doldu (VIP: +4 saat, 00:00'da yenilenir).");

  ship.apBaseMinutes = 120;
  const Handle<ShipCombat> kept = ship;
  // A command of the same name that carries two booleans in place of the whole record. The server
  // may drop it or remove the player, so the handle is tested before the ship is read.
  ali.Send(Command<bool, bool>{"CmdStartAutopilot", Sender::Owner}, true, true);
  EXPECT_FALSE(kept && kept->autopilotOn);
}

TEST_F(AutopilotTest, AHugeListCostsNoMoreThanAFullOneAndAStartTooSoonIsDropped) {
  // As many names as the wire can carry are not even stepped over: the start is refused unread, once in
  // the log, and the player stays.
  settings.npcList.assign(130'000, "");
  settings.runMinutes = 30;
  // Sending through the net layer puts both starts into the same frame, because no step runs
  // between them. The log line is then expected once for the two.
  ali.net.Send(CmdStartAutopilot, settings);
  ali.net.Send(CmdStartAutopilot, settings);
  world.Step();
  EXPECT_FALSE(ship.autopilotOn);
  EXPECT_TRUE(ali.InGame());
  EXPECT_EQ(world.log.CountOf("CmdStartAutopilot komutunda kuralin kullandigindan cok uzun bir liste"), 1);
  // A refused start counts for the pause between starts as well, so the next attempt waits a
  // second.
  world.Run(1s);

  // As many as are stepped over, all strangers but two: one behind more strangers than there are names to
  // hunt, which a list saved before the economy dropped them may hold, and one past what is read.
  const std::vector<std::string> hunted = ApNpcNames();
  settings.npcList.assign(WireCut::ListRoom * AutopilotSettings::MaxListRead, "");
  // The indexes read run from 0 to MaxListRead - 1, so this name lies just outside and must not
  // turn up. The two names set next lie inside and are kept in the order of their positions, each
  // with the 7 that stands at its own position.
  settings.npcList[AutopilotSettings::MaxListRead] = hunted.front();
  settings.npcList[1] = hunted.back();
  settings.npcList[hunted.size() + 1] = hunted[1];
  settings.npcCounts.assign(200, 7);
  settings.runMinutes = 30;
  ali.net.Send(CmdStartAutopilot, settings);
  AutopilotSettings second = AutopilotSettings::Default();
  second.runMinutes = 60;
  ali.net.Send(CmdStartAutopilot, second);
  world.Step();

  ASSERT_TRUE(ship.autopilotOn);
  const AutopilotSettings& running = ship.State<AutopilotRun>().ap;
  EXPECT_THAT(running.npcList, ElementsAre(hunted.back(), hunted[1]));
  EXPECT_THAT(running.npcCounts, ElementsAre(7, 7));
  EXPECT_EQ(running.runMinutes, 30) << "the second start, in the same frame, is dropped";

  world.Run(1s);
  ali.Send(CmdStartAutopilot, second);
  // After a second's pause a start is accepted while a run is under way, and its settings replace
  // the running ones.
  EXPECT_EQ(ship.State<AutopilotRun>().ap.runMinutes, 60);
  EXPECT_TRUE(ali.InGame());
}

TEST_F(AutopilotTest, AClickTakesTheHelmBackAndTheEndOfARunMayQuit) {
  settings.runMinutes = 90;
  settings.endAction = AutopilotSettings::EndQuit;
  Start();
  // The first click ends the run. The second finds no run to end, so no further toast may appear.
  ali.Send(CmdMoveTo, {5, 0, 5});
  ali.Send(CmdMoveTo, {9, 0, 9});
  EXPECT_THAT(ali.toasts, ElementsAre("Yardımcı Kaptan dümende! (1 sa 30 dk)",
                                      "Yardımcı Kaptan durdu (Elle yönlendirildi)"));

  // The recorder has to be in place before the run ends, since the order to quit is sent at that
  // moment.
  const auto& quits = ali.Record(TargetQuitGameRpc);
  world.Run(1s);  // a start may follow the last one no sooner
  Start();
  // The full length of the run is passed over at once, and the second that follows lets the
  // autopilot notice that its time is up.
  world.Skip(90min);
  world.Run(1s);
  EXPECT_EQ(ali.LastToast(), "Yardımcı Kaptan durdu (süre doldu)");
  EXPECT_EQ(quits.size(), 1u);
}

// The pirate lies nearest but is not on the list, and there are three Rackhams for a limit of two.
// A correct run therefore ends its hunt with one Rackham and an untouched pirate still afloat.
TEST_F(AutopilotTest, ItHuntsOnlyItsListAndOnlyUpToTheLimit) {
  const Handle<NpcShip> pirate = Npc(KindPirate, 10);
  for (const float x : {40.0f, -60.0f, 90.0f}) Npc(KindRackham, x);
  // High damage keeps the sinking of the targets well within the time limits.
  ship.damagePercent = 2000;
  settings.npcList = {"Rackham"};
  settings.npcCounts = {2};
  Start();

  EXPECT_TRUE(StatusBecomes("Rackham hedefleniyor", 1s));
  EXPECT_TRUE(StatusBecomes("Hedef aranıyor", 5min));
  EXPECT_TRUE(ali.HasToast("Yardımcı Kaptan: 2 Rackham tamamlandı, artık Rackham vurulmayacak."));
  // The extra time would let a run that ignores its limit sink the third Rackham, which the count
  // of kills would show.
  world.Run(20s);
  EXPECT_EQ(ship.account->statNpcKills, 2);
  EXPECT_EQ(*pirate->hp, *pirate->maxHp);
  EXPECT_TRUE(world.RunUntil([&] { return ship.controller.IsMoving(); }, 6s)) << "wandering";
}

// The priorities make only the next choice: the target that the ship holds, one selected before the run
// among them, is kept for as long as the settings want it. A selection of no object changes nothing.
TEST_F(AutopilotTest, ItKeepsTheSelectedTargetWhileItsSettingsWantIt) {
  NpcShip& pirate = Npc(KindPirate, 10);
  Monster& trankus = sea.spawner.SpawnMonster(0, 1, Vec3(-12, 0, 0));
  // Both targets get so many hit points that neither can sink during the test, so a change of
  // target can only come from a choice.
  for (Targetable* target : {static_cast<Targetable*>(&pirate), static_cast<Targetable*>(&trankus)})
    target->maxHp = target->hp = 10'000'000;
  // The pirate has the higher priority. If the autopilot chose afresh, it would leave Trankus, so
  // staying with it proves that the selection is kept.
  ASSERT_GT(settings.piratePrio, settings.serpentPrio);
  ali.Send(CmdSelectTarget, trankus.Id());
  Start();
  EXPECT_TRUE(StatusBecomes("Trankus hedefleniyor", 1s));

  ali.Send(CmdSelectTarget, NetId{0});
  world.Run(5s);
  EXPECT_EQ(*ship.autopilotStatus, "Trankus hedefleniyor");
  EXPECT_TRUE(ship.autopilotOn);
  EXPECT_EQ(ship.TargetObj(), &trankus);

  settings.serpentOn = false;
  Start();
  EXPECT_TRUE(StatusBecomes("Korsan Gemisi hedefleniyor", 1s));
  // The second start replaces the settings of the running autopilot without stopping it, hence two
  // toasts of a start and none of a stop between them.
  EXPECT_THAT(ali.toasts, ElementsAre("Yardımcı Kaptan dümende!", "Yardımcı Kaptan dümende!"));
}

TEST_F(AutopilotTest, ItBuysAmmunitionAtThePlayersPriceUntilTheGoldRunsOut) {
  // A sunk Sparrow must bring no gold, because the test reads the prices from the change in the
  // ship's gold.
  Npc(KindSparrow, 10).goldReward = 0;
  settings.cannonAutoBuy = true;
  // Without a second ball the autopilot cannot fall back on another kind, so an empty slot leads
  // straight to a purchase.
  settings.cannon2 = -1;
  const auto runOut = [&] {
    ship.stock.Set(HollowCannon, 0);
    world.Run(0.5s);
    return *ship.gold;
  };
  ship.gold = 25'000;
  Start();

  EXPECT_EQ(runOut(), 15'000);
  EXPECT_TRUE(ali.HasToast("Yardımcı Kaptan marketten aldı: 1.000 Oyuk Gülle (10.000 altın)"));
  ServerGrantVip(ship, 1, true);
  // The price drops by 5% with VIP: 15,000 less 9,500 leaves 5,500. That no longer pays for
  // another pack, so the third emptying changes nothing but the toasts.
  EXPECT_EQ(runOut(), 5500);
  EXPECT_EQ(runOut(), 5500);
  EXPECT_TRUE(ali.HasToast("Yardımcı Kaptan: Oyuk Gülle almak için yeterli altın yok"));
  EXPECT_EQ(ali.LastToast(), "Yardımcı Kaptan: gülle (ya da top) yok, NPC'ler atlanıyor.");
}

TEST_F(AutopilotTest, ItOpensChestsWhileItHasKeys) {
  std::vector<Handle<Treasure>> chests;
  for (const float x : {20.0f, 40.0f})
    chests.push_back(sea.treasures.SpawnAt(MapData::SnapToLattice({x, 0, 7}), TreasureKind::ChestType));
  // One key for two chests: the first is opened, and the other has to stay closed for the rest of
  // the test.
  ship.stock.Set(StockKey, 1);
  settings.chestOn = true;
  Start();

  EXPECT_TRUE(StatusBecomes("Sandık açılıyor", 1s));
  EXPECT_TRUE(StatusBecomes("Hedef aranıyor"));
  EXPECT_EQ(ship.account->statChests, 1);
  EXPECT_TRUE(ali.HasLogLine("Sandıktan çıktı: "));
  world.Run(30s);
  EXPECT_EQ(std::ranges::count(chests, true, [](const auto& chest) { return bool(chest); }), 1)
      << "without a key, nor leave to buy one, no chest is chosen";
  // The warning belongs to a failed attempt to get a key. With buying switched off no chest is
  // chosen, so there is nothing to warn about.
  EXPECT_FALSE(ali.HasToast("Yardımcı Kaptan: sandık anahtarı yok, sandıklar atlanıyor."));
}

// Like every warning of the autopilot, the want of a key is the ship's to remember: it is told once, in this
// run and the next, and again only after a volley or another warning.
TEST_F(AutopilotTest, AKeyThatNoProductSellsIsToldAgainOnlyAfterAVolleyOrAnotherWarning) {
  constexpr int KeyProduct = 15, IceKeyProduct = 18;
  constexpr const char* NoKey = "Yardımcı Kaptan: sandık anahtarı yok, sandıklar atlanıyor.";
  constexpr const char* NoIceKey = "Yardımcı Kaptan: buz sandığı anahtarı yok, buz sandıkları atlanıyor.";
  LootDB::Data document = world.Context().data.Current();
  // Hiding both key products leaves the autopilot with buying allowed but nothing to buy, so each
  // attempt at a chest ends in a refusal.
  document.market = {{.id = KeyProduct, .hidden = true}, {.id = IceKeyProduct, .hidden = true}};
  world.Context().economy.Replace(document);
  sea.treasures.SpawnAt(MapData::SnapToLattice({20, 0, 7}), TreasureKind::ChestType);
  ship.stock.Set(StockKey, 0);
  ship.damagePercent = 2000;
  settings.chestOn = settings.keyAutoBuy = true;
  const AutopilotRun& run = ship.State<AutopilotRun>();
  // The parameter is a reference to the run's own field, which moves whenever a chest is refused.
  // The old value is copied first, and the wait lasts until the field differs, so each call stands
  // for one new refusal.
  const auto refused = [&](const double& until) {
    const double before = until;
    return world.RunUntil([&] { return until != before; }, 2min);
  };
  const auto told = [&](const char* warning) { return std::ranges::count(ali.toasts, warning); };

  Start();
  ASSERT_TRUE(refused(run.apNoKeyUntil));
  EXPECT_EQ(told(NoKey), 1);
  const double first = world.Context().clock.Time();
  ASSERT_TRUE(refused(run.apNoKeyUntil));
  // A refused chest is left alone for at least 20 seconds before it is tried again.
  EXPECT_GE(world.Context().clock.Time() - first, 20);
  EXPECT_EQ(told(NoKey), 1) << "the second refusal";

  ali.Send(CmdStopAutopilot);
  world.Run(1s);
  Start();
  ASSERT_TRUE(refused(run.apNoKeyUntil));
  EXPECT_EQ(told(NoKey), 1) << "a later run";

  // The boat gives the ship something to fire at. The volleys clear the memory of the last
  // warning, so the next refusal is told and the count goes from 1 to 2.
  const Handle<NpcShip> boat = Npc(KindBoat, 10);
  ASSERT_TRUE(refused(run.apNoKeyUntil));
  EXPECT_FALSE(boat) << "sunk by the volleys fired between";
  EXPECT_EQ(told(NoKey), 2);

  // Listing the ice chest as an event pickup makes it a target, which allows a second kind of
  // warning beside the first.
  document.apEvents = {{.type = LootDB::ApEvPickup, .id = TreasureKind::IceBoxType}};
  world.Context().economy.Replace(document);
  sea.treasures.SpawnAt(MapData::SnapToLattice({-20, 0, 7}), TreasureKind::IceBoxType);
  settings.FixEvent();
  settings.evKeyAutoBuy = true;
  world.Run(1s);
  Start();
  ASSERT_TRUE(refused(run.apNoIceKeyUntil));
  ASSERT_TRUE(refused(run.apNoKeyUntil));
  ASSERT_TRUE(refused(run.apNoIceKeyUntil));
  // The three refusals come in turn: ice key, key, ice key. Each follows the other kind and is
  // told again, which takes the chest key's count from 2 to 3 and the ice key's from 0 to 2.
  EXPECT_EQ(std::tuple(told(NoKey), told(NoIceKey)), std::tuple(3, 2)) << "each the other's other warning";
}

// The first product of the slot in the market's order, hidden ones and coral ones left out, cookies only
// where allowed; the warning names its currency, and no other product is tried.
TEST_F(AutopilotTest, ItBuysTheFirstProductThatTheMarketShowsForTheSlot) {
  LootDB::Data document = world.Context().data.Current();
  document.market = {{.id = 1, .hidden = true}};
  document.customProducts = {
      {.type = LootType::Stock, .item = HollowCannon, .pack = 50, .price = 7, .currency = 1},
      {.type = LootType::Stock, .item = StockKey, .price = 1}};
  world.Context().economy.Replace(document);
  // Exactly enough for the first purchase: 2 packs at 7 make 14 coral and bring 2 times 50 balls.
  // The next row needs 2 coral and finds none, and the 1000 gold must not be used in its place.
  ship.coral = 14;
  ship.cookies = 5;
  ship.gold = 1000;
  const struct {
    int slot;
    bool cookies;
    int gained;
    const char* toast;
  } buys[] = {
      {HollowCannon, false, 100, "Yardımcı Kaptan marketten aldı: 100 Oyuk Gülle (14 inci)"},
      {StockKey, false, 0, "Yardımcı Kaptan: Sandık Anahtarı almak için yeterli inci yok"},
      {StockIceKey, true, 0, "Yardımcı Kaptan: Buz Sandığı Anahtarı almak için yeterli Kurabiye Adam yok"},
      {StockIceKey, false, 0, ""},
      {StockBloodMojo, false, 0, ""},
  };
  for (const auto& [slot, cookies, gained, toast] : buys) {
    const int before = ship.Stock(slot);
    // The toasts are cleared for each row, so a silent refusal reads as an empty last toast and
    // not as the toast of the row before. The step after the purchase lets the toast arrive.
    ali.toasts.clear();
    EXPECT_EQ(AutoBuy(ship, slot, 2, cookies), gained > 0) << slot;
    world.Step();
    EXPECT_EQ(ship.Stock(slot) - before, gained) << slot;
    EXPECT_EQ(ali.LastToast(), toast) << slot;
  }
  EXPECT_EQ(std::tuple(*ship.coral, *ship.cookies, *ship.gold), std::tuple(0, 5, 1000));
}

TEST_F(AutopilotTest, OnlyWhatTheEconomyListsIsAnEventsAndTheCreaturesListLeavesWrecksAlone) {
  const Handle<Monster> trankus = sea.spawner.SpawnMonster(0, 1, Vec3(-30, 0, 0));
  const Handle<Monster> wreck = sea.spawner.SpawnMonster(0, MonsterDB::Wreck, Vec3(-40, 0, 0));
  AutopilotRun& run = ship.State<AutopilotRun>();
  // The settings are written into the run directly and no start is sent, so the ship stays put
  // while the targets are rated.
  run.ap = settings;
  run.ap.FixEvent();
  run.ap.monsterList = {"Iguana"};
  const auto prio = [&](const Handle<Monster>& monster) {
    EXPECT_TRUE(monster);
    // A handle whose monster is gone would fail the expectation and then yield Unwanted, so it is
    // not dereferenced.
    return monster ? Lookout(world.Context(), sea.treasures, ship).ApPrio(*monster) : Lookout::Unwanted;
  };
  const auto listing = [&](std::vector<LootDB::ApEvent> targets) {
    LootDB::Data document = world.Context().data.Current();
    document.apEvents = std::move(targets);
    world.Context().economy.Replace(document);
  };
  // The list of creatures names just Iguana, which shuts out Trankus, but wrecks are switched by
  // another setting and keep the octopus priority times 100.
  EXPECT_EQ(prio(wreck), run.ap.octopusPrio * 100);
  EXPECT_EQ(prio(trankus), Lookout::Unwanted);
  listing({{LootDB::ApEvMonster, 1}});
  EXPECT_EQ(prio(trankus), run.ap.evMonPrio * 100) << "listed, it is an event's target, of an event or not";
  // The same number 1, listed as a ship, does not match the monster of type 1: the category counts
  // as well as the id.
  listing({{LootDB::ApEvNpc, 1}});
  EXPECT_EQ(prio(trankus), Lookout::Unwanted);
}

TEST_F(AutopilotTest, OnAFullTieItTakesTheSparkleBeforeTheChest) {
  // Both treasures lie on one lattice point and get equal priorities below, so neither distance
  // nor priority can decide between them.
  const Vec3 spot = MapData::SnapToLattice({20, 0, 7});
  sea.treasures.SpawnAt(spot, TreasureKind::ChestType);
  sea.treasures.SpawnAt(spot, TreasureKind::SparkleType);
  ship.stock.Set(StockKey, 1);
  settings.chestOn = true;
  settings.treasurePrio = settings.chestPrio = 2;
  Start();

  EXPECT_TRUE(StatusBecomes("Pırıltı toplanıyor", 1s));
  EXPECT_TRUE(StatusBecomes("Sandık açılıyor", 20s)) << "and the chest once the sparkle is taken";
}

TEST_F(AutopilotTest, ItTakesAChestBesideItsTargetWithoutCeasingFire) {
  NpcShip& enemy = Npc(KindBoat, 15);
  // The target has to outlast the detour to the chest, or the later check that the ship still
  // attacks would say nothing.
  enemy.maxHp = enemy.hp = 10'000'000;
  const Handle<Treasure> chest =
      sea.treasures.SpawnAt(MapData::SnapToLattice({12, 0, 5}), TreasureKind::ChestType);
  ship.stock.Set(StockKey, 0);
  ship.gold = ship.coral = 1'000'000;
  settings.chestOn = settings.keyAutoBuy = true;
  Start();

  EXPECT_TRUE(StatusBecomes("Haydut Teknesi vuruluyor + sandık açılıyor", 1s));
  EXPECT_TRUE(StatusBecomes("Haydut Teknesi hedefleniyor", 20s));
  EXPECT_FALSE(chest);
  // The purchase brought more than the one key that the chest used up, so some are left over.
  EXPECT_GT(ship.Stock(StockKey), 0);
  EXPECT_TRUE(ship.attacking);
}

TEST_F(AutopilotTest, AnEventsTargetGoesFirstWithItsOwnAmmunitionAndLimit) {
  LootDB::Data document = world.Context().data.Current();
  document.apEvents = {{.type = LootDB::ApEvMonster, .id = 1}};
  world.Context().economy.Replace(document);
  Npc(KindSparrow, 10);
  for (const float x : {-30.0f, -40.0f}) sea.spawner.SpawnMonster(0, 1, Vec3(x, 0, 0));
  // Both harpoons are in stock, so the counts at the end show which one was thrown: the event's
  // own choice must shrink and the other stay at 100.
  for (const int harpoon : {Harpoon1, Harpoon3}) ship.stock.Set(harpoon, 100);
  settings.FixEvent();
  settings.evHarpoon1 = Harpoon1;
  // The key "1:1" names the monster listed above. With a limit of one and two such monsters in the
  // water, the move on to Sparrow shows that the limit holds.
  settings.evMonList = {"1:1"};
  settings.evMonCounts = {1};
  Start();

  EXPECT_TRUE(StatusBecomes("Trankus hedefleniyor", 1s));
  EXPECT_TRUE(StatusBecomes("Kaptan Sparrow hedefleniyor", 2min));
  EXPECT_TRUE(ali.HasToast("Yardımcı Kaptan (Etkinlik): 1 Trankus tamamlandı."));
  EXPECT_LT(ship.Stock(Harpoon1), 100);
  EXPECT_EQ(ship.Stock(Harpoon3), 100);
}

TEST_F(AutopilotTest, ItRetreatsRepairsAndReturns) {
  NpcShip& enemy = Npc(KindSparrow, 10);
  enemy.maxHp = enemy.hp = 10'000'000;
  // Low enough for the autopilot to break off the fight under the default repair threshold. The
  // enemy's huge hit points keep it there to return to.
  ship.hp = 25'000;
  Start();

  EXPECT_TRUE(StatusBecomes("Tamire çekiliyor"));
  EXPECT_TRUE(StatusBecomes("Tamir ediliyor"));
  EXPECT_TRUE(StatusBecomes("Kaptan Sparrow hedefleniyor", 2min));
  EXPECT_GE(*ship.hp, 76'000);
}

TEST_F(AutopilotTest, ItSailsOnWithoutItsPlayerUntilTheAllowanceEnds) {
  ship.account->apMinutes = ship.apBaseMinutes = 1;
  Start();
  ali.Leave();
  EXPECT_TRUE(world.log.Has("Saltmere: Ali cikti, Yardimci Kaptan gemiyi yonetmeye devam ediyor."));
  EXPECT_TRUE(WaitUntil([&] {
    // Each pass puts the used time back to 10 seconds, so the allowance of one minute cannot run
    // out while the test waits for the status file to be written.
    ship.SetApUsed(10);
    world.Step();
    return Contains(world.dir.Read("control/status.json"), R"("autopilotOffline":1)");
  }));

  TestClient& back = world.Connect("Ali");
  const auto& documents = back.Record(TargetEconomyRpc);
  world.Run(1s);
  EXPECT_EQ(back.Ship().Id(), ship.Id());
  EXPECT_EQ(documents.size(), 1u);
  // The 10 seconds used, the second above and these 50 make 61, just past the allowance of 60, so
  // the run ends while its player is watching.
  world.Run(50s);
  back.Send(CmdStartAutopilot, settings);
  EXPECT_THAT(back.toasts,
              ElementsAre("Tekrar hoş geldin! Yardımcı Kaptan sen yokken çalışmaya devam etti.",
                          "Yardımcı Kaptan durdu (günlük süren doldu (VIP ile +4 saat))",
                          "Bugünkü 1 dk Yardımcı Kaptan süren doldu (VIP: +4 saat, 00:00'da yenilenir)."));

  // With 55 of the 60 seconds used, the allowance ends within the 6 seconds after the player has
  // left. The ship must then leave the sea and be saved, which the odd sum of gold makes visible.
  ship.SetApUsed(55);
  ship.gold = 7;
  back.Send(CmdStartAutopilot, settings);
  back.Leave();
  world.Run(6s);
  EXPECT_EQ(world.Context().ships.LiveShip(ali.Id()), nullptr);
  EXPECT_EQ(world.SavedAccount(ali.Id()).gold, 7);
}

// Of ten minutes each. The sanitizers see the same code in the first as in the last, far more slowly.
#ifdef __SANITIZE_ADDRESS__
constexpr int Spells = 1;
#else
// Twelve spells make up the two hours that the test's name promises.
constexpr int Spells = 12;
#endif

// Every kill and every find is written into the logbook with what it brought.
bool HasEarned(const ShipCombat& ship) {
  return std::ranges::any_of(*ship.logbook, [](const std::string& line) {
    return Contains(line, "(+") || Contains(line, "çıktı: ") || Contains(line, "Hediye Paketi: ");
  });
}

TEST(AutopilotAtSea, OnEveryMapItKeepsEarningForTwoHoursAndNeverRunsAground) {
  TestWorld world({.shippedMaps = true, .populate = true});
  AutopilotSettings everything = AutopilotSettings::Default();
  everything.chestOn = everything.keyAutoBuy = everything.cannonAutoBuy = everything.harpoonAutoBuy = true;
  // These pointers outlive the clients' departure because the autopilot keeps the ships at sea.
  std::vector<ShipCombat*> ships;
  for (int map = 0; map < MapData::MapCount; ++map) {
    TestClient& player = world.Join(fmt::format("Kaptan{}", map));
    ShipCombat& ship = *ships.emplace_back(&player.OnServer());
    ship.pirateLevel = MaxPirateLevel;
    // Damage grows with the square of the map's tier, so a ship on tier 3 hits with 900 percent
    // and can sink what lives there.
    ship.damagePercent = 100 * MapData::Tier(map) * MapData::Tier(map);
    // Three hours of allowance outlast the two hours of the test, so no ship is taken off the sea
    // while its pointer is still in use.
    ship.apBaseMinutes = 180;
    world.Server().ShipRules().travel.PlaceAtRandom(ship, map);
    player.Send(CmdStartAutopilot, everything);
    player.Leave();
  }

  const auto aground = [&](const ShipCombat* ship) {
    return !world.Context().maps.IsWater(ship->Position());
  };
  for (int spell = 0; spell < Spells; ++spell) {
    // An emptied logbook makes the ship earn anew in each spell. Otherwise one early kill would
    // satisfy the check for the whole two hours.
    for (ShipCombat* ship : ships) ship->logbook.Clear();
    // The condition is the failure: the wait must reach its limit of ten minutes without one ship
    // off the water.
    ASSERT_FALSE(world.RunUntil([&] { return std::ranges::any_of(ships, aground); }, 10min));
    for (const ShipCombat* ship : ships) {
      EXPECT_TRUE(HasEarned(*ship)) << "map " << ship->Map() << ", spell " << spell << ": "
                                    << *ship->autopilotStatus;
    }
  }
}

// A monster never comes nearer by itself, so a post that is out of range would be held for ever.
TEST(AutopilotAtSea, AHarpoonerNeverLiesIdleShortOfItsMonster) {
  TestWorld world({.shippedMaps = true, .populate = true});
  AutopilotSettings monstersOnly = AutopilotSettings::Default();
  monstersOnly.npcOn = monstersOnly.treasureOn = monstersOnly.eventOn = false;
  std::map<const ShipCombat*, double> lastBusy;
  for (int map = 0; map < MapData::MapCount; ++map) {
    TestClient& player = world.Join(fmt::format("Kaptan{}", map));
    ShipCombat& ship = player.OnServer();
    ship.pirateLevel = MaxPirateLevel;
    // So many harpoons that an empty stock cannot be the reason for a ship to lie idle.
    ship.stock.Set(Harpoon3, 100'000);
    world.Server().ShipRules().travel.PlaceAtRandom(ship, map);
    player.Send(CmdStartAutopilot, monstersOnly);
    player.Leave();
    lastBusy[&ship] = world.Context().clock.Time();
  }

  const auto oneIsStuck = [&] {
    const double now = world.Context().clock.Time();
    return std::ranges::any_of(lastBusy, [&](auto& entry) {
      // The entry is bound by reference, so the time written here stays in the map for the next
      // check. A ship that attacks or moves is busy now, and one that has done neither for more
      // than 15 seconds counts as stuck.
      auto& [ship, since] = entry;
      if (ship->attacking || ship->controller.IsMoving()) since = now;
      return now - since > 15;
    });
  };
  EXPECT_FALSE(world.RunUntil(oneIsStuck, Spells * 2min));
}

}  // namespace
}  // namespace saltmere

/*
 * Runs a server with test clients and checks what an account carries from one session to the next,
 * which ships a viewer is sent, and when a flood or a malformed message ends a connection. The
 * tests join clients by name, mostly change ships directly on the server through OnServer(), let
 * frames pass with Run or Step, and then read the client's copy, the saved account or the log. An
 * edit reaches a client no sooner than the frames after it, so a check made before they run still
 * sees the old state.
 */
#include <gmock/gmock.h>

#include "game/account/account_services.h"
#include "game/admin/protocol.h"
#include "game/data/economy_document.h"
#include "game/data/economy_store.h"
#include "game/data/npc_kinds.h"
#include "game/ecoedit/protocol.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/ship/account_binding.h"
#include "game/world/map_data.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/net/net_server.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

using namespace std::string_literals;

TEST(Players, ANewAccountStartsWithTheStarterHoldingsAndReturnsWhereItLeft) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  // The position is read back from the ship, since the exact comparison at the end needs what the
  // server holds and not the arguments given to Place.
  Place(ali.OnServer(), 1, 12, -7);
  const Vec3 place = ali.OnServer().Position();
  ali.Leave();

  const PlayerAccount saved = world.SavedAccount(ali.Id());
  EXPECT_EQ(saved.gold, 1'000'000);
  EXPECT_EQ(saved.coral, 10'000);
  EXPECT_EQ(saved.maxHp, 80'000);
  EXPECT_EQ(saved.hp, 80'000);
  EXPECT_EQ(saved.cannonShip[0], 60);
  for (int slot = 0; slot < StockCount; ++slot) {
    // || binds tighter than ?:, so slots 0 to 14 and slot 17 expect a million and the others zero;
    // slot 15, for one, starts empty.
    EXPECT_EQ(saved.stock->at(slot), slot <= 14 || slot == 17 ? 1'000'000 : 0) << slot;
  }

  // With a restart before the second join, the place has to come from the saved account and not
  // from the memory of the running server.
  world.Restart();
  EXPECT_EQ(world.Join("Ali").Ship().Position(), place);
}

TEST(Players, ASavedPlaceHoldsOnlyOnTheWaterOfItsOwnMap) {
  TestWorld world({.shippedMaps = true});
  const MapData& maps = world.Context().maps;
  const Vec3 water = maps.RandomSpawnPoint(world.Context().random, 7);
  Vec3 land = MapData::Get(7).center;
  // If the centre of map 7 is land it is used as it is; otherwise points up to 200 units away on
  // both axes are drawn until one is not water.
  while (maps.IsWater(land)) {
    land = MapData::Get(7).center + Vec3(world.Context().random.Range(-200.0f, 200.0f), 0,
                                         world.Context().random.Range(-200.0f, 200.0f));
  }
  // Map 7 is the last one, so 8 lies past the end and -1 before the start. "YanHarita" offers
  // water of map 7 to map 6, where the same coordinates must not hold.
  const struct {
    const char* name;
    int map;
    Vec3 place;
    bool holds;
  } cases[] = {{"Denizde", 7, water, true},
               {"Karada", 7, land, false},
               {"YanHarita", 6, water, false},
               {"Haritasiz", -1, water, false},
               {"SonHaritaOtesi", 8, water, false}};
  for (const auto& [name, map, place, holds] : cases) {
    PlayerAccount& account = world.Account(name);
    EnsureHoldings(account);
    // The level is high enough for map 7, so a refusal comes from the place or the map number and
    // not from the level.
    account.pirateLevel = 9;
    account.map = map;
    account.x = place.x;
    account.z = place.z;
    const ShipCombat& ship = world.Join(name).Ship();
    // A place that does not hold sends the ship to map 0, and there too it must end up on water.
    EXPECT_EQ(ship.Map(), holds ? 7 : 0) << name;
    EXPECT_EQ(ship.Position() == place, holds) << name;
    EXPECT_TRUE(maps.IsWater(ship.Position())) << name;
  }
}

TEST(Players, AnAccountsValuesAreMendedOnItsWayIntoTheShip) {
  TestWorld world;
  PlayerAccount& account = world.Account("Ali");
  EnsureHoldings(account);
  // Two slots instead of 19, one of them negative: loading adds the missing slots and lifts -5 to
  // 0.
  account.stock = {-5, 7};
  account.gold = -1;
  // The sixty cannons of kind 0 stay on the ship, while the five of kind 2 turn up in the depot.
  account.cannonShip = {60, 0, 5};
  account.logbook.assign(150, "satır");
  account.designId = 99;
  account.hp = 1'000'000;
  account.speedPercent = 5;
  account.damagePercent = 0;
  account.rangePercent = 900;
  account.ammo = 6;
  account.pirateLevel = 0;
  account.email = "ab@example.com";
  // A map that its level does not allow.
  account.map = 2;
  account.x = MapData::Get(2).center.x;
  account.z = MapData::Get(2).center.z;

  const ShipCombat& ship = world.Join("Ali").Ship();
  EXPECT_EQ(ship.stock.size(), 19u);
  // Five mended values share this sum: stock -5, gold -1, design 99, ammo 6 and map 2 each fall
  // back to 0.
  EXPECT_EQ(ship.Stock(0) + ship.gold + ship.designId + ship.ammo + ship.Map(), 0);
  EXPECT_EQ(ship.EquippedCannonCount(), 60);
  EXPECT_EQ(ship.DepotCannon(2), 5);
  EXPECT_EQ(ship.logbook.size(), 120u);
  EXPECT_EQ(*ship.hp, 80'000);
  // Speed 5 and range 900 move to the nearer end of their ranges, 10 and 500, whereas damage 0
  // becomes 100.
  EXPECT_EQ(std::tuple(*ship.speedPercent, *ship.damagePercent, *ship.rangePercent),
            std::tuple(10, 100, 500));
  EXPECT_EQ(*ship.emailMasked, "a***@example.com");
}

TEST(Players, ACrashLosesAtMostTheLastHalfMinute) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  ali.OnServer().gold = 5;
  ali.OnServer().hp = 0;
  // One second more than the half minute, so a periodic save falls within the run. Gold and hull
  // were set on the server beforehand, so what survives the crash was saved during it.
  world.Run(31s);
  world.CrashAndRestart();

  const ShipCombat& ship = world.Join("Ali").Ship();
  EXPECT_EQ(*ship.gold, 5);
  // A full starter hull is 80,000, so a ship saved with none comes back with a tenth of that,
  // 8000.
  EXPECT_EQ(*ship.hp, 8000) << "leaving while sunk is no way to be healed";
}

TEST(Players, OnlyTheAdminIsSentTheCouponsOfADocumentOfManyPieces) {
  TestWorld world;
  LootDB::Data document;
  document.coupons.push_back({.code = "YAZ-1"});
  document.tables.push_back({"chest", std::vector<LootDB::Entry>(3000)});
  world.Context().economy.Replace(document);

  // A sub-admin counts as a player here: the 3000 entries arrive complete from their pieces, but
  // the coupon list is empty.
  const LootDB::Data& players = world.JoinSubAdmin("Ali").data.Current();
  EXPECT_EQ(players.tables.at(0).entries.size(), 3000u);
  EXPECT_TRUE(players.coupons.empty());
  EXPECT_EQ(world.JoinAdmin().data.Current().coupons.size(), 1u);
}

// The frames after a flood of plain connects forget its lines once no limit counts them, and a player gets
// in.
TEST(Logins, TheServerForgetsTheLinesOfAFloodOnceNoLimitCountsThem) {
  constexpr int Lines = 3000;
  TestWorld world;
  const LoginLimits& limits = world.Server().AccountRules().authenticator.Limits();
  // The part that varies is the fourth group, bb7 for the last line, so the addresses already
  // differ within their first 64 bits. A limit that counts IPv6 sources by /64 network still sees
  // 3000 of them.
  for (int line = 0; line < Lines; ++line)
    world.Context().net.Accept(MakeMemoryLink(fmt::format("2001:db8:7:{:x}::1", line)).serverEnd);
  world.Step();
  // There are strictly more keys than lines at the peak, so forgetting one key per line would not
  // bring the count down to zero.
  EXPECT_GT(limits.KeyCount(), Lines);
  world.Run(61s);
  EXPECT_EQ(limits.KeyCount(), 0);
  EXPECT_GT(world.Join("Ali").Id(), 0);
}

TEST(Visibility, APlayerIsSentWhatIsNearOnTheirOwnMapUnlessItIsHidden) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  TestClient& admin = world.JoinAdmin();
  ShipCombat& other = world.Join("Veli").OnServer();
  Place(ali.OnServer(), 0);
  Place(admin.OnServer(), 0);
  // Waits a little over half a second after the move, the longest that a viewer's next rebuild may
  // take, before asking what Ali's client holds.
  const auto seenAt = [&](int map, float x) {
    Place(other, map, x);
    world.Run(0.55s);
    return ali.Sees(other.Whole());
  };

  EXPECT_TRUE(seenAt(0, 56));
  // Sight ends somewhere between 56 and 58 units. The next two checks show that being close on
  // another map does not count, and that a ship once lost is sent again when it returns.
  EXPECT_FALSE(seenAt(0, 58));
  EXPECT_FALSE(seenAt(1, 0));
  EXPECT_TRUE(seenAt(0, 34));

  // A selected ship stays in view at 150, far past the bound. Hiding it then outweighs both the
  // selection and a distance of 10, though not for the admin.
  ali.Send(CmdSelectTarget, other.Id());
  EXPECT_TRUE(seenAt(0, 150)) << "selected";
  other.hidden = true;
  EXPECT_FALSE(seenAt(0, 10));
  EXPECT_TRUE(admin.Sees(other.Whole()));
}

TEST(Visibility, BeyondSightAPlayerIsSentWhoeverAttacksThemAndTheEventTargetsOfTheirOwnMap) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  TestClient& can = world.Join("Can");
  TestClient& deniz = world.Join("Deniz");
  ShipCombat& veli = world.Join("Veli").OnServer();
  Place(ali.OnServer(), 0);
  // Can lies on the other side, 300 units from a ship at x 150, and Deniz waits on map 1. The
  // three tell apart being the target, merely sharing the map, and being elsewhere.
  Place(can.OnServer(), 0, -150);
  Place(deniz.OnServer(), 1);
  const auto seen = [&](int map, float x) {
    Place(veli, map, x);
    world.Run(0.55s);
    return std::array{ali.Sees(veli.Whole()), can.Sees(veli.Whole()), deniz.Sees(veli.Whole())};
  };
  EXPECT_EQ(seen(0, 150), (std::array{false, false, false}));

  veli.attacking = true;
  // The attack is set on the server's ship without a command and stays set when Veli is moved to
  // map 1, so the false for Ali there comes from the map and not from an ended attack.
  veli.attackTarget = &ali.OnServer().AsTarget();
  EXPECT_EQ(seen(0, 150), (std::array{true, false, false})) << "the attacked";
  EXPECT_EQ(seen(1, 150), (std::array{false, false, false})) << "from another map";

  veli.StopAttack();
  EXPECT_EQ(seen(0, 150), (std::array{false, false, false}));

  // At 150 on both axes the pirate is about 212 units from the centre, well beyond sight, so its
  // being seen has to come from eventVisible.
  NpcShip& pirate = world.Server().PopulationRules().spawner.SpawnNpc(0, KindPirate, Vec3(150, 0, 150));
  pirate.eventVisible = true;
  world.Run(0.55s);
  EXPECT_TRUE(ali.Sees(pirate) && can.Sees(pirate)) << "an event target";
  EXPECT_FALSE(deniz.Sees(pirate));
}

TEST(Visibility, ThoseOnBothMapsNoticeACrossingWithinAFifthOfASecond) {
  TestWorld world;
  TestClient* const watchers[] = {&world.Join("Ali"), &world.Join("Can")};
  TestClient& veli = world.Join("Veli");
  ShipCombat& other = veli.OnServer();
  // A watcher's index is also their map: Ali stays on 0 and Can on 1, so watchers[1 - map] is the
  // one on the map just left.
  for (const int map : {0, 1}) Place(watchers[map]->OnServer(), map);

  for (const int map : {1, 0, 1, 0, 1}) {
    Place(other, map, 10);
    // A quarter of a second is shorter than the half second that an ordinary rebuild may take, so
    // a crossing has to be noticed sooner than a mere move.
    world.Run(0.25s);
    EXPECT_TRUE(watchers[map]->Sees(other.Whole()));
    EXPECT_FALSE(watchers[1 - map]->Sees(other.Whole()));
    EXPECT_TRUE(veli.Sees(watchers[map]->OnServer().Whole())) << "and the one who crossed sees the new map";
    EXPECT_FALSE(veli.Sees(watchers[1 - map]->OnServer().Whole()));
  }
}

TEST(Visibility, EachPlayerIsRebuiltWithinHalfASecondButTheyTakeTurnsOverItsFrames) {
  TestWorld world;
  std::vector<TestClient*> watchers;
  for (int i = 0; i < 30; ++i) {
    watchers.push_back(&world.Join(fmt::format("Gozcu{}", i)));
    Place(watchers.back()->OnServer(), 0);
  }
  ShipCombat& veli = world.Join("Veli").OnServer();
  Place(veli, 0, 150);
  world.Run(0.55s);
  const auto seeing = [&] {
    return std::ranges::count_if(watchers, [&](TestClient* watcher) { return watcher->Sees(veli.Whole()); });
  };
  // Nobody may see Veli from 150 units away; otherwise the loop would count viewers who were not
  // rebuilt after the move.
  ASSERT_EQ(seeing(), 0);

  Place(veli, 0, 10);
  int frames = 0;
  int64_t seen = 0;
  int64_t mostInAFrame = 0;
  // The cap of 30 frames ends the loop even if some viewer never gets to see the ship. The gain is
  // taken against the previous frame's total, before seen is brought up to date.
  for (; seen < Count(watchers) && frames < 30; ++frames) {
    world.Step();
    mostInAFrame = std::max(mostInAFrame, seeing() - seen);
    seen = seeing();
  }
  EXPECT_EQ(seen, 30);
  // At 30 frames a second, half a second is 15 frames, and one more is allowed for. Thirty viewers
  // over 15 frames make two a frame, so the limit of 4 leaves room for an uneven spread but not
  // for one big burst.
  EXPECT_LE(frames, 16) << "every viewer within half a second";
  EXPECT_LE(mostInAFrame, 4) << "no frame rebuilds them all";
}

TEST(FloodGuard, SixtyCommandsPassAtOnceAndFourHundredMoreEndTheConnection) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  const auto flood = [&](int commands) {
    // The commands go out with no frame between them, so a single Step meets the whole flood. The
    // toasts are cleared before that step and then count just the commands that passed.
    for (int i = 0; i < commands; ++i) ali.net.Send(CmdUseItem, ItemArmor);
    ali.toasts.clear();
    world.Step();
  };

  // Of 109 commands 60 pass and 49 are refused, one short of the 50 that bring the warning.
  flood(109);
  EXPECT_EQ(ali.toasts.size(), 60u);
  EXPECT_FALSE(world.log.Has("cok hizli komut"));
  world.Run(11s);
  // The eleven seconds outlast the ten-second window: the 49 earlier refusals no longer count, or
  // they would make 448 with these. Of 459 commands 399 are refused, enough for the warning and
  // one too few for the drop.
  flood(459);
  EXPECT_EQ(world.log.CountOf("cok hizli komut gonderiyor (10 sn'de 50+ komut reddedildi)"), 1);
  EXPECT_TRUE(ali.InGame());

  world.Run(11s);
  const int id = ali.Id();
  // One command more than before: 460 less the 60 that pass gives the 400 refusals that end the
  // connection.
  flood(460);
  EXPECT_TRUE(world.log.Has("komut seli, baglanti kesildi"));
  EXPECT_TRUE(
      world.log.Has(fmt::format("Saltmere GUVENLIK: supheli oyuncu Ali (ID {}): Saniyede yüzlerce komut "
                                "gönderdi (400+ komut reddedildi), oyundan atıldı",
                                id)));
  EXPECT_EQ(world.log.CountOf("cok hizli komut"), 1) << "the address's security lines keep their pace";
  EXPECT_FALSE(ali.InGame());
  EXPECT_THAT(world.dir.Read("suspects.json"),
              testing::HasSubstr("Saniyede yüzlerce komut gönderdi (400+ komut reddedildi), oyundan atıldı"));
}

// The line of the drop is written within a minute of its own warning, and holds back no line of its address
// after it: a stranger of that address who never asks is logged over a minute after the warning, but within
// one after the drop.
TEST(FloodGuard, TheDropsLineIsWrittenAfterItsWarningAndHoldsBackNoLaterLine) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  const std::string address = ali.OnServer().Owner()->Address();
  const auto flood = [&](int commands) {
    for (int i = 0; i < commands; ++i) ali.net.Send(CmdUseItem, ItemArmor);
    world.Step();
  };

  // Counting from this warning, the drop comes at 25 seconds and the stranger at 40, and the wait
  // ends by 70. A line held back for a minute by the warning is free again at 60, but one held
  // back by the drop would stay silent until 85.
  flood(459);
  ASSERT_EQ(world.log.CountOf("cok hizli komut gonderiyor"), 1);
  world.Run(25s);
  flood(460);
  ASSERT_TRUE(world.log.Has("Saltmere GUVENLIK: " + address + " komut seli, baglanti kesildi"));
  world.Run(15s);
  LinkPair stranger = MakeMemoryLink(address);
  // The server's end alone is handed over; the rest of the pair lives in stranger until the test
  // ends, so the link is not given up from the far side during the wait.
  world.Context().net.Accept(std::move(stranger.serverEnd));
  EXPECT_TRUE(world.RunUntil(
      [&] { return world.log.Has("Saltmere GUVENLIK: " + address + " giris yapmadan bekledi"); }, 30s));
}

// A command's bytes, written by hand as a client written from the protocol alone might.
std::string CommandBytes(uint32_t command, const std::string& arguments) {
  std::string bytes;
  {
    // The inner scope destroys the writer before bytes is returned, so whatever its destructor
    // still puts into the string is included.
    MessageWriter out(bytes, NetMessage::Command, "hand-written");
    out.Fixed(command);
    out.Raw(arguments);
  }
  return bytes;
}

TEST(WireRules, ALengthTooShortForItsTypeAndAnIntOfFivePlainBytesCloseTheLink) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  // 0xFB and four plain bytes: 6, the zig-zag form of 3, in the longest form that an int may take.
  ali.net.GetLink().Send(CommandBytes(CmdSelectAmmo.id, "\xFB\x06\0\0\0"s));
  world.Step();
  EXPECT_EQ(*ali.Ship().ammo, 3);

  // The s suffix keeps the zero bytes, at the first of which a plain C string would end. The first
  // two faults are logged as a wrong size; the third is a well-framed command whose int is one
  // byte longer than the form accepted above.
  const struct {
    std::string bytes;
    const char* logged;
  } faults[] = {{"\0\0\0\0"s, "gecersiz mesaj boyu"},
                {"\1\0\0\0\x09"s, "gecersiz mesaj boyu"},
                {CommandBytes(CmdSelectAmmo.id, "\xFC\x06\0\0\0\0"s), "bozuk mesaj"}};
  for (const auto& [bytes, logged] : faults) {
    TestClient& veli = world.Join("Veli");
    veli.net.GetLink().Send(bytes);
    world.Step();
    EXPECT_FALSE(veli.InGame()) << logged;
    EXPECT_TRUE(world.log.Has(fmt::format("{}, baglanti kesildi", logged))) << logged;
    // Veli joins afresh for each fault, so this client is taken away before the name is used
    // again.
    veli.Leave();
  }
  EXPECT_TRUE(ali.InGame());
}

TEST(WireRules, AJsonOfMoreThanFourMiBClosesEvenTheAdminsLink) {
  TestWorld world;
  TestClient& admin = world.JoinAdmin();
  std::string pieces;
  WireWriter out(pieces);
  // Full pieces, each announcing another, until past the bound.
  for (size_t taken = 0; taken <= MaxWireJson; taken += MaxWireString)
    out.Write(std::string(MaxWireString, 'a'));
  out.Write("}"s);
  // This is a command that the admin may use, so it is the size and not the rank that closes the
  // link.
  admin.net.GetLink().Send(CommandBytes(CmdAdminEconomySave.id, pieces));
  world.Step();
  EXPECT_FALSE(admin.InGame());
  EXPECT_TRUE(world.log.Has("bozuk mesaj, baglanti kesildi"));
}

TEST(WireRules, APlayersJsonOfSeveralPiecesIsDroppedWithTheCommandAndTheLinkStays) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  TestClient& admin = world.JoinAdmin();
  LootDB::Data document = admin.data.Current();
  document.damageMods.clear();
  for (int i = 0; i < 2000; ++i) document.damageMods.push_back({fmt::format("hedef{}", i), 3, 5});
  const JsonText pieces{LootDB::DocumentToJson(document)};
  // Without this check the test could pass with a text that fits into one piece, and say nothing
  // about several.
  ASSERT_GT(pieces.text.size(), MaxWireString);

  const auto& refusals = ali.Record(TargetAdminStatus);
  ali.Send(CmdAdminEconomySave, pieces);
  EXPECT_THAT(refusals, testing::ElementsAre(std::tuple("Bu ayarı sadece ADMIN değiştirebilir.", false)));
  EXPECT_TRUE(ali.InGame());
  // The store must still hold fewer than 2000 entries here, or the admin's save of the same text
  // below would prove nothing.
  ASSERT_LT(world.Context().data.Current().damageMods.size(), 2000u);

  admin.Send(CmdAdminEconomySave, pieces);
  world.Run(0.1s);
  EXPECT_EQ(world.Context().data.Current().damageMods.size(), 2000u);
}

}  // namespace
}  // namespace saltmere

/*
 * Saves economy documents through a running test server, and passes others to ValidateEconomy
 * alone, to check what is answered, stored and handed out. In the fixture's tests the admin sends
 * a document, and the test then looks at the status line, at economy.json and at the copies that
 * the clients hold. The later tests compare the document that ValidateEconomy returns, and the
 * notes it leaves in EconomyMending, with what was sent. Both follow one rule: bad values and
 * records are mended or dropped, while a document that cannot be read or is too large changes
 * nothing.
 */
#include <gmock/gmock.h>

#include "game/admin/protocol.h"
#include "game/data/economy_store.h"
#include "game/data/game_data.h"
#include "game/data/loot_keys.h"
#include "game/data/market_db.h"
#include "game/data/npc_kinds.h"
#include "game/ecoedit/limits.h"
#include "game/ecoedit/protocol.h"
#include "game/ecoedit/validation.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/ship/protocol.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The whole answer when nothing was mended. Notes on mending are appended to it, so comparing for
// equality with Saved also proves that there were none.
constexpr const char* Saved = "✔ Ekonomi ayarları kaydedildi ve herkese uygulandı.";

// The members depend on their order: the clients join the world, and statuses and document are
// taken from the admin once it has joined. The document is the test's own copy, so an edit reaches
// the server only when it is sent, and what validation changes does not come back into it.
class EconomySave : public testing::Test {
 protected:
  // Runs the world on for a tenth of a second after sending, so that a test can look at the answer
  // and at the players' copies straight away.
  void Save() {
    admin.Send(CmdAdminEconomySave, {LootDB::DocumentToJson(document)});
    world.Run(0.1s);
  }
  // Gives the text alone, without the flag that tells success from failure; tests that care for
  // the flag read statuses themselves. With no status yet it gives an empty text, since back() on
  // an empty deque is undefined.
  std::string LastStatus() const { return statuses.empty() ? "" : std::get<std::string>(statuses.back()); }
  // Tables of every loot source and of as many events as may be, full, as large as a sound document grows.
  void FillEveryTable() {
    // Events already in the document count towards the bound, so the ones added fill it exactly
    // and none is cut in the save.
    const int added = EconomyLimits::MaxEvents - Count(document.eventNpcs);
    for (int i = 0; i < added; ++i) document.eventNpcs.push_back({.id = fmt::format("e{}", i)});
    // Sixty entries are the most that a table keeps, as the validation tests below show with 75
    // cut to 60. One more would bring a note into the answer.
    for (const LootDB::Source& source : world.Context().data.Sources())
      document.tables.push_back(
          {source.key, std::vector<LootDB::Entry>(60, {.min = 100'000, .max = 1'000'000})});
    // The new events exist only in this document so far, so the server's sources cannot list them
    // and their tables are added by hand. The ids must match those given above, or the tables
    // would belong to no source and be dropped.
    for (int i = 0; i < added; ++i)
      document.tables.push_back(
          {fmt::format("ev:e{}", i), std::vector<LootDB::Entry>(60, {.max = 1'000'000})});
  }

  // Populated, so that there are NPC ships at sea whose stats a save can change.
  TestWorld world{{.populate = true}};
  TestClient& admin = world.JoinAdmin();
  TestClient& ali = world.Join("Ali");
  const std::deque<std::tuple<std::string, bool>>& statuses = admin.Record(TargetAdminStatus);
  LootDB::Data document = admin.data.Current();
};

// Reading, validating and writing must give back the same bytes. A default that is written
// differently from how it was read would show here as a changed file.
TEST_F(EconomySave, AnUntouchedDocumentStaysTheSame) {
  const std::string before = world.dir.Read("economy.json");
  Save();
  EXPECT_EQ(LastStatus(), Saved);
  EXPECT_EQ(world.dir.Read("economy.json"), before);
}

// Follows one save to the file, to another player's copy and to a ship already at sea.
TEST_F(EconomySave, AChangeReachesThePlayersAndTheSeaAtOnce) {
  NpcShip& pirate = *world.Server().PopulationRules().npcs.ServerAll().Find(
      [](const NpcShip& npc) { return npc.kind == KindPirate; });
  // The pirate ends with 25,000 of 50,000 hp, neither left at 12,500 nor refilled, so a new
  // maximum scales what a damaged ship has left.
  pirate.hp = 12'500;
  document.market.push_back({.id = 1, .price = 1500});
  document.npcStats.push_back({.kind = KindPirate, .hp = 50'000});
  Save();

  // Only the id and the price were set, but the record is stored with all its fields, the defaults
  // among them.
  EXPECT_THAT(world.dir.Read("economy.json"),
              HasSubstr(R"("market":[{"id":1,"price":1500,"currency":0,"hidden":false,"pack":0}])"));
  EXPECT_EQ(ali.data.FindProduct(1)->price, 1500);
  EXPECT_EQ(std::tuple(*pirate.hp, *pirate.maxHp), std::tuple(25'000, 50'000));
}

TEST_F(EconomySave, ALargeDocumentSurvivesARestartAndABadOneChangesNothing) {
  // Kinds 6 to 45 make the 40 tables counted below. Kind 5 is left out because npc:5 belongs to no
  // source and its table would be dropped.
  for (int kind = 6; kind < 46; ++kind)
    document.tables.push_back({fmt::format("npc:{}", kind), std::vector<LootDB::Entry>(60)});
  Save();
  EXPECT_EQ(ali.data.Current().tables.size(), 40u);

  const std::string stored = world.dir.Read("economy.json");
  // The first two are not JSON at all; the other three are valid JSON but no object. All must be
  // refused alike, and the stored file is compared after the restart.
  for (const char* bad : {"{", "", "null", "[]", "7"}) {
    admin.Send(CmdAdminEconomySave, {bad});
    EXPECT_EQ(statuses.back(), std::tuple("Ekonomi ayarları okunamadı.", false));
  }
  const auto& refusals = ali.Record(TargetAdminStatus);
  // An empty object is a document that can be read, so this refusal comes from who sent it and not
  // from what it holds.
  ali.Send(CmdAdminEconomySave, {"{}"});
  EXPECT_THAT(refusals, ElementsAre(std::tuple("Bu ayarı sadece ADMIN değiştirebilir.", false)));

  world.Restart();
  EXPECT_EQ(world.dir.Read("economy.json"), stored);
  EXPECT_EQ(world.Join("Ali").data.Current().tables.back().entries.size(), 60u);
}

// Misspelt fields are named by path, without the index of the record, and in alphabetical order
// rather than as sent. A record with a misspelt field is otherwise kept: product 1 still gets its
// price of 7. Tables without a source are named by key, also sorted.
TEST_F(EconomySave, TheAnswerNamesWhatTheSaveDropped) {
  admin.Send(CmdAdminEconomySave,
             {R"({"markt":[],"market":[{"id":1,"price":7,"prize":8}],"toast":{"bgx":1},)"
              R"("tables":[{"key":"chest","entries":[{"chanse":5}]},{"key":"npc:5"},{"key":"nowhere"}]})"});
  world.Run(0.1s);
  EXPECT_EQ(LastStatus(),
            std::string(Saved) +
                " Tanınmayan alanlar atıldı: market[].prize, markt, tables[].entries[].chanse, toast.bgx."
                " Hiçbir kaynağa ait olmayan tablolar atıldı: nowhere, npc:5.");
  EXPECT_EQ(ali.data.FindProduct(1)->price, 7);

  std::string many = R"({"tables":[)";
  // Ten tables without a source, yok:0 to yok:9. The answer names eight of them, up to yok:7, and
  // counts the other two, so that a bad document cannot make it grow without end.
  for (int i = 0; i < 10; ++i) many += fmt::format(R"({}{{"key":"yok:{}"}})", i > 0 ? "," : "", i);
  admin.Send(CmdAdminEconomySave, {many + "]}"});
  world.Run(0.1s);
  EXPECT_THAT(LastStatus(), testing::EndsWith("yok:6, yok:7 ve 2 tane daha."));
}

TEST_F(EconomySave, TheAnswerSaysWhatTheSaveCutAndWhatIsStoredIsWithinTheLimits) {
  // Without hasCoupons the coupons sent would be passed over and those in force kept, so there
  // would be nothing to shorten.
  std::string text = R"({"hasCoupons":true,"coupons":[)";
  for (int i = 0; i < 80'000; ++i) text += fmt::format(R"({}{{"code":"KOD{}"}})", i > 0 ? "," : "", i);
  text += R"(],"eventNpcs":[)";
  for (int i = 0; i < 1000; ++i) text += fmt::format(R"({}{{"id":"e{}"}})", i > 0 ? "," : "", i);
  text += fmt::format(R"(],"admirals":[{{"name":"{}"}}],"market":[{{"id":1,"price":-5}}],)",
                      std::string(40'000, 'a'));
  // The first product names an item that does not exist and the damage rule gives no amount, so
  // one record of each list is dropped. The product with item 1 stays and moves up to the first
  // custom id.
  text +=
      R"("customProducts":[{"type":6,"item":99},{"type":6,"item":1}],"damageMods":[{"target":"player","ammo":3}]})";
  admin.Send(CmdAdminEconomySave, {text});
  world.Run(0.1s);
  EXPECT_EQ(LastStatus(),
            std::string(Saved) +
                " Sınırı aşan listeler kısaltıldı: coupons 80.000 → 200, eventNpcs 1.000 → 100."
                " Sınır dışındaki değerler sınırlara çekildi: admirals[].name, market[].price."
                " Geçersiz, etkisiz ya da yinelenen kayıtlar atıldı: customProducts (1), damageMods (1).");

  const std::optional<LootDB::Data> stored = LootDB::DocumentFromJson(world.dir.Read("economy.json"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->coupons.size(), 200u);
  EXPECT_EQ(stored->eventNpcs.size(), 100u);
  EXPECT_EQ(stored->admirals.at(0).name, std::string(30, 'a'));
  EXPECT_EQ(stored->market.at(0).price, 0);
  EXPECT_EQ(stored->customProducts.size(), 1u);
  const GameData& data = world.Context().data;
  EXPECT_EQ(data.FindProduct(LootDB::CustomIdBase)->item, 1) << "ids count over the records kept";
  EXPECT_EQ(data.FindProduct(LootDB::CustomIdBase + 1), nullptr);
  EXPECT_TRUE(stored->damageMods.empty());
  EconomyMending again;
  ValidateEconomy(*stored, world.Context().data, &again);
  EXPECT_TRUE(again.shortened.empty() && again.limited.empty() && again.dropped.empty())
      << "what is stored needs no mending";
}

// Overrides that the market does not read are kept and reported, not dropped. The answer gives
// each by its index in the list with the reason: product 99999 is not built in, and product 1
// comes a second time.
TEST_F(EconomySave, KeepsEveryMarketOverrideWithinItsLimitsAndSaysWhichTheMarketDoesNotRead) {
  admin.Send(CmdAdminEconomySave,
             {R"({"market":[{"id":1,"price":5},)"
              R"({"id":99999,"price":2100000000,"currency":-2,"hidden":true,"pack":5000000},)"
              R"({"id":1,"price":-7,"currency":9,"hidden":true,"pack":-3}],"lotteryWinners":[1,2,3,4]})"});
  world.Run(0.1s);
  // The four lottery winners are dropped together, not shortened to a length that would fit, hence
  // the count of 4.
  EXPECT_EQ(LastStatus(), std::string(Saved) +
                              " Sınır dışındaki değerler sınırlara çekildi: market[].currency, market[].pack,"
                              " market[].price. Geçersiz, etkisiz ya da yinelenen kayıtlar atıldı:"
                              " lotteryWinners (4). Saklanan ama marketin okumadığı kayıtlar: market[1] (ürün"
                              " 99999 yerleşik değil), market[2] (ürün 1 yineleniyor).");

  const std::optional<LootDB::Data> stored = LootDB::DocumentFromJson(world.dir.Read("economy.json"));
  ASSERT_TRUE(stored);
  // In the second record the price falls from 2,100,000,000 to 2,000,000,000, the currency rises
  // from -2 to 0 and the pack falls from 5,000,000 to 1,000,000. In the third, -7 becomes 0, 9
  // becomes 3 and -3 becomes 0.
  EXPECT_EQ(stored->market,
            (std::vector<LootDB::MarketOv>{
                {1, 5, 0, false, 0}, {99'999, 2'000'000'000, 0, true, 1'000'000}, {1, 0, 3, true, 0}}));
  EXPECT_TRUE(stored->lotteryWinners.empty());
  EXPECT_EQ(ali.data.Current().market, stored->market);
  const MarketDB::Product& product = *ali.data.FindProduct(1);
  EXPECT_EQ(std::tuple(product.price, product.currency, ali.data.ProductHidden(1)),
            std::tuple(5, Currency::Gold, false))
      << "the first override of a product is the one read";
  EXPECT_FALSE(ali.data.FindProduct(99'999));

  EconomyMending again;
  EXPECT_EQ(ValidateEconomy(*stored, world.Context().data, &again).market, stored->market);
  EXPECT_TRUE(again.limited.empty() && again.dropped.empty()) << "what is stored needs no mending";
  // Unread overrides are noted anew at each validation because they stay in the document, so
  // unlike the other notes these do not vanish once it has been mended.
  EXPECT_EQ(again.unreadOffers.size(), 2u);
}

TEST_F(EconomySave, AFullDocumentIsTakenButOneTooLargeForTheCallIsRefusedByItsBoundAndChangesNothing) {
  FillEveryTable();
  Save();
  EXPECT_EQ(LastStatus(), Saved);
  EXPECT_EQ(ali.data.Current().eventNpcs.size(), 100u);

  const std::string before = world.dir.Read("economy.json");
  // Small as it arrives, each table is written with all its fields, far past what one call carries.
  std::string tables = R"({"tables":[)";
  // At 16 bytes a table this is about 2.4 million bytes, under the 4,096 KiB (4,194,304 bytes)
  // that the answer names. The text as sent would fit, so the bound must be checked on the
  // document as it is written out.
  for (int i = 0; i < 150'000; ++i) tables += i > 0 ? R"(,{"key":"chest"})" : R"({"key":"chest"})";
  admin.Send(CmdAdminEconomySave, {tables + "]}"});
  world.Run(0.1s);
  // The dot in 4.096 groups thousands, as Turkish does. The document's own size is left open, so
  // that a new field does not break the test.
  EXPECT_THAT(
      statuses.back(),
      testing::FieldsAre(testing::MatchesRegex("Ekonomi ayarları kaydedilmedi: belge en fazla 4\\.096 KiB "
                                               "olabilir, bu belge [0-9.]+ KiB\\."),
                         false));
  EXPECT_EQ(world.dir.Read("economy.json"), before);
  EXPECT_EQ(ali.data.Current().eventNpcs.size(), 100u);
}

TEST_F(EconomySave, ASaveReachesEveryPlayerAtASmallUnsentBoundTheAdminFirstAndDropsNobody) {
  std::vector<TestClient*> players{&ali};
  for (int i = 0; i < 20; ++i) players.push_back(&world.Join(fmt::format("Tayfa{}", i)));
  FillEveryTable();
  const size_t size = LootDB::DocumentToJson(document).size();
  // Two copies a frame; all at once would be ten times the bound.
  world.Context().net.LimitUnsent(8 * size);
  document.market.push_back({.id = 1, .price = 1500});
  admin.Send(CmdAdminEconomySave, {LootDB::DocumentToJson(document)});
  EXPECT_EQ(admin.data.FindProduct(1)->price, 1500) << "in the frame of the save";
  // The last to join must still be waiting here. If this player had the price already, the copies
  // would have gone out all at once and the rest of the test would prove nothing about the queue.
  EXPECT_NE(players.back()->data.FindProduct(1)->price, 1500);

  const auto everyoneHasIt = [&] {
    return std::ranges::all_of(
        players, [](const TestClient* each) { return each->data.FindProduct(1)->price == 1500; });
  };
  EXPECT_TRUE(world.RunUntil(everyoneHasIt, 2s));
  EXPECT_TRUE(std::ranges::all_of(players, &TestClient::InGame));
  // The log words say that someone is not reading what is sent. Their absence, with all players
  // still in the game, shows that waiting copies were not taken for a stalled connection.
  EXPECT_FALSE(world.log.Has("gonderilenleri okumuyor"));
}

TEST_F(EconomySave, ASecondSaveBeforeTheFirstHasReachedEveryoneLeavesEveryoneWithTheSecondOnce) {
  std::vector<TestClient*> players{&ali};
  for (int i = 0; i < 20; ++i) players.push_back(&world.Join(fmt::format("Tayfa{}", i)));
  FillEveryTable();
  world.Context().net.LimitUnsent(8 * LootDB::DocumentToJson(document).size());
  // Recorded before the first save, so that a copy of either save would be counted.
  const auto& lastCopies = players.back()->Record(TargetEconomyRpc);
  for (const int price : {1500, 1600}) {
    // Replaces the list instead of adding to it: the first override of a product is the one read,
    // so with 1500 still in front the price of 1600 would never show.
    document.market = {{.id = 1, .price = price}};
    admin.Send(CmdAdminEconomySave, {LootDB::DocumentToJson(document)});
  }
  world.Run(1s);
  for (const TestClient* player : players) EXPECT_EQ(player->data.FindProduct(1)->price, 1600);
  EXPECT_EQ(lastCopies.size(), 1u) << "the last in line waited through the first save";
  EXPECT_FALSE(world.log.Has("gonderilenleri okumuyor"));
}

// Built-in rules are ordinary records of the document: they are stored along with any change, and
// once removed they must not return at the next start. An empty list therefore has to be stored as
// empty and not be read as one that was never set.
TEST_F(EconomySave, TheBuiltInRulesLastUntilTheyAreRemoved) {
  document.market.push_back({.id = 1, .price = 1500});
  Save();
  world.Restart();
  TestClient& back = world.JoinAdmin();
  // Taken anew from the admin who joined after the restart, so that the checks see what was read
  // from the file and not what the test sent.
  document = back.data.Current();
  EXPECT_EQ(document.apEvents, (std::vector<LootDB::ApEvent>{{2, 4}, {2, 3}, {2, 5}}));
  EXPECT_THAT(document.damageMods, ElementsAre(testing::FieldsAre("npc:47", 11, 100)));
  EXPECT_EQ(document.admirals.size(), 1u);

  document.apEvents.clear();
  document.damageMods.clear();
  document.admirals.clear();
  document.eventNpcs.clear();
  back.Send(CmdAdminEconomySave, {LootDB::DocumentToJson(document)});
  // No run comes between the save and the restart, so the document must be on disk by the time the
  // server has stopped.
  world.Restart();
  EXPECT_EQ(LootDB::DocumentToJson(world.JoinAdmin().data.Current()), LootDB::DocumentToJson(document));
}

TEST_F(EconomySave, OnlyTheAdminsCopyHoldsTheCoupons) {
  TestClient& sub = world.JoinSubAdmin("yardimci");
  document.coupons = {{.code = "yaz-30"}};
  // The code is sent in small letters and its table in capitals. Validation writes codes in
  // capitals, so one search for YAZ-30 finds both the coupon and its loot table, and a reader's
  // copy must hold neither.
  document.tables = {{"coupon:YAZ-30"}};
  Save();
  for (const TestClient* reader : {&admin, &sub, &ali}) {
    const std::string copy = LootDB::DocumentToJson(reader->data.Current());
    EXPECT_EQ(copy.find("YAZ-30") != copy.npos, reader == &admin);
  }
}

// Being in force and being stored are separate: when the file cannot be written, players still get
// the new price, but the flag is false and the text says that the server will try again. Notes on
// mending follow this answer just as they follow a successful one.
TEST_F(EconomySave, ADocumentThatCannotBeStoredStaysInForceButIsNoSuccess) {
  world.dir.BlockSaves("economy.json");
  document.market.push_back({.id = 1, .price = 7});
  Save();
  EXPECT_THAT(statuses, ElementsAre(testing::FieldsAre(HasSubstr("kaydedilemedi"), false)));
  EXPECT_EQ(ali.data.FindProduct(1)->price, 7);

  admin.Send(CmdAdminEconomySave, {R"({"market":[{"id":1,"price":8,"prize":9}]})"});
  world.Run(0.1s);
  EXPECT_EQ(statuses.back(),
            std::tuple("Değişiklik uygulandı ama diske kaydedilemedi; sunucu yeniden deneyecek."
                       " Tanınmayan alanlar atıldı: market[].prize.",
                       false));
  EXPECT_EQ(ali.data.FindProduct(1)->price, 8);
}

TEST_F(EconomySave, AdmiralsAndEventsAppearOnDemand) {
  // The number is an index into the admiral rules. The built-in document has one, so 0 appears and
  // 1 is refused.
  admin.Send(CmdAdminSpawnAdmiral, 0);
  EXPECT_EQ(LastStatus(), "✔ Admiral 16 Harita 1-1 haritasında doğdu.");
  EXPECT_TRUE(ali.HasToast("Admiral 16 Harita 1-1'de görüldü!"));
  admin.Send(CmdAdminSpawnAdmiral, 1);
  EXPECT_EQ(LastStatus(), "Admiral doğurulamadı.");

  // So far this changes only the test's own document. The server does not know the event until
  // Save, which is why the first order to fire it is refused.
  document.eventNpcs = {{.id = "kar", .kind = KindSnowman, .mode = LootDB::EventNpc::ModeManual, .count = 3}};
  admin.Send(CmdAdminEventNpcFire, "kar");
  EXPECT_EQ(LastStatus(), "Doğmadı: etkinlik bulunamadı (önce Kaydet).");
  Save();
  admin.Send(CmdAdminEventNpcFire, "kar");
  EXPECT_EQ(LastStatus(), "✔ Etkinlik NPC'si doğdu (3 adet).");
  const auto& lines = admin.Record(TargetEventNpcStatus);
  admin.Send(CmdAdminEventNpcStatus);
  EXPECT_THAT(std::get<1>(lines.back()), ElementsAre("Denizde: 3  •  Sadece elle doğar"));
}

// Counters are taken from the data in force, whatever the sender claims. Coupons and their tables
// are replaced only if the sender sets hasCoupons; otherwise both are carried over, so an editor
// that was never shown them cannot wipe them.
TEST(EconomyValidation, CountersStayTheServersAndCouponsSurviveAnEditorThatNeverSawThem) {
  GameData inForce;
  LootDB::Data current{.tables = {{"coupon:YAZ"}}, .coupons = {{.code = "YAZ", .used = 7}}};
  current.admirals[0].progress = 30;
  inForce.Apply(current);

  LootDB::Data sent;
  sent.admirals[0].count = 10;
  const LootDB::Data kept = ValidateEconomy(sent, inForce);
  EXPECT_EQ(kept.coupons.at(0).used, 7);
  EXPECT_EQ(kept.tables.at(0).key, "coupon:YAZ");
  // The 30 in force is kept but brought below the new count of 10, so it ends at 9.
  EXPECT_EQ(kept.admirals[0].progress, 9);

  sent.hasCoupons = true;
  // The code " yaz " is trimmed and put in capitals, and so finds the coupon in force and its 7
  // uses. The second YAZ is then a duplicate and its maxUses of 5 is lost; "ab" and "a b c" are
  // not accepted as codes.
  sent.coupons = {{.code = " yaz "}, {.code = "YAZ", .maxUses = 5}, {.code = "ab"}, {.code = "a b c"}};
  EXPECT_THAT(ValidateEconomy(sent, inForce).coupons, ElementsAre(testing::FieldsAre("YAZ", 0, 7, true, 0)));
}

TEST(EconomyValidation, AnAdmiralsRewardsLastWhileItsRuleIsSentOrNoRuleIsSent) {
  GameData inForce;
  LootDB::Data sent{.tables = {{"admiral:0"}, {"admiral:1"}, {"admiral:3"}}};
  // Captures sent by reference and validates afresh at each call, so the edits between the checks
  // count.
  const auto keys = [&] {
    std::vector<std::string> kept;
    for (const LootDB::Table& table : ValidateEconomy(sent, inForce).tables) kept.push_back(table.key);
    return kept;
  };
  EXPECT_THAT(keys(), ElementsAre("admiral:0"));
  // Four rules make the indexes 0 to 3 valid. That no table was sent for admiral 2 does not matter
  // to the table of admiral 3.
  sent.admirals.resize(4);
  EXPECT_THAT(keys(), ElementsAre("admiral:0", "admiral:1", "admiral:3"));
  // The rules in force count then: the built-in one.
  sent.admirals.clear();
  EXPECT_THAT(keys(), ElementsAre("admiral:0"));
}

TEST(EconomyValidation, ValuesAreLimitedAndWhatNamesNothingIsDropped) {
  // Of these only the chest exists as a source: the others name an NPC kind or monster without
  // loot, an event that is not in the document and an admiral without a rule.
  LootDB::Data sent{.tables = {{"npc:5"},
                               {"mon:15"},
                               {"ev:gone"},
                               {"admiral:1"},
                               {"chest", std::vector<LootDB::Entry>(
                                             75, {.type = LootType{-3}, .chance = 150, .group = 12})}},
                    .lotteryWinners = {1, 2, 3, 4},
                    .customProducts = {{.type = LootType::Stock, .item = 99}, {.type = LootType::Design}},
                    .damageMods = {{"player", 3, 5}, {"npc:1", 12, 5}, {"npc:1", 3, 0}, {"player", 3, -250}},
                    .npcStats = {{.anim = -5}, {.kind = 1, .range = 2, .reload = 0.1f}},
                    .eventNpcs = {{.id = "a", .times = {2000, 90, 90}, .mapMode = 2, .map = 99, .scale = 5},
                                  {.id = "a"},
                                  {.kind = 48}},
                    .cannonStats = {{.dmg = -0.5f}, {.idx = 1, .dmg = 0, .hit = 0.5f}}};
  const LootDB::Data kept = ValidateEconomy(sent, GameData());

  ASSERT_EQ(kept.tables.size(), 1u);
  EXPECT_EQ(kept.tables[0].entries, std::vector<LootDB::Entry>(60, {.chance = 100, .group = 9}));
  EXPECT_TRUE(kept.lotteryWinners.empty() && kept.customProducts.empty());
  // The last of two rules for the same target and ammo wins, unlike market overrides, where the
  // first is read: -250 replaces 5 and is limited to -100. The rule for ammo 12 and the one of 0
  // are dropped.
  EXPECT_THAT(kept.damageMods, ElementsAre(testing::FieldsAre("player", 3, -100)));
  // The first record sets nothing that counts, since a negative anim keeps the built-in one, and
  // is dropped. In the second the range rises from 2 to 5 and the reload from 0.1 to 0.5.
  EXPECT_THAT(kept.npcStats, ElementsAre(testing::FieldsAre(1, 0, 0, -1, 0, 5, 0.5f)));
  // Here 0 is a real value and a negative one keeps the built-in. So dmg 0 stays, hit 0.5 rises to
  // 1, and the record with only a negative dmg is dropped.
  EXPECT_THAT(kept.cannonStats, ElementsAre(testing::FieldsAre(1, 0, 1, -1, -1)));
  ASSERT_EQ(kept.eventNpcs.size(), 2u);
  // Times are minutes of the day: 2000 is brought to 1439, the last one, the second 90 goes, and
  // the rest are sorted.
  EXPECT_THAT(kept.eventNpcs[0].times, ElementsAre(90, 1439));
  EXPECT_THAT(kept.eventNpcs[0].maps, ElementsAre(7));
  EXPECT_EQ(std::tuple(kept.eventNpcs[0].mapMode, kept.eventNpcs[0].map), std::tuple(0, 0));
  EXPECT_EQ(kept.eventNpcs[0].scale, 20);
  // None of the ids sent is this long, so validation made this one.
  EXPECT_EQ(kept.eventNpcs[1].id.size(), 10u);
}

// Each cut as "path sent → kept".
std::vector<std::string> Cuts(const EconomyMending& mending) {
  std::vector<std::string> cuts;
  for (const auto& [path, cut] : mending.shortened)
    cuts.push_back(fmt::format("{} {} → {}", path, cut.sent, cut.kept));
  return cuts;
}

// Tells three kinds of note apart: lists that were cut, records that were dropped and values that
// were limited. Cuts and drops inside an event give its index, while limited values share one path
// for the whole list.
TEST(EconomyValidation, TheNotesNameEachCutWhereItWasMadeAndOnlyWhatWasMade) {
  LootDB::Data sent;
  sent.tables = {{"chest", std::vector<LootDB::Entry>(75)},
                 {LootKey::Sparkle, std::vector<LootDB::Entry>(61)}};
  sent.market = {{.id = 1, .price = 5}, {.id = 1, .price = 9}, {.id = 99'999}};
  sent.hasCoupons = true;
  for (int i = 0; i < EconomyLimits::MaxCoupons; ++i)
    sent.coupons.push_back({.code = fmt::format("KOD{}", i)});
  // The bad code makes 201 coupons. It must go before the list is measured against its bound of
  // 200; cutting first would lose the last good coupon and leave 199.
  sent.coupons.insert(sent.coupons.begin() + 5, {.code = "ab"});
  sent.customProducts = {{.type = LootType::Stock, .item = 99, .price = -5}};
  LootDB::EventNpc many{.id = "a"};
  for (int minute = 0; minute < 30; ++minute) many.times.push_back(minute);
  // The second 60 is dropped and 2000 is limited to 1439, which makes one drop for the times. Of
  // the maps, the second 3 and the unknown 99 are dropped, which makes two.
  sent.eventNpcs = {many, {.id = "b", .times = {60, 60, 2000}, .maps = {3, 3, 99}}};
  sent.fonts = {{"market.name", 1000}};
  sent.names = {{"cannon:3", std::string(50, 'x')}};
  sent.toast.bgAlpha = 500;

  EconomyMending notes;
  const LootDB::Data kept = ValidateEconomy(sent, GameData(), &notes);
  EXPECT_THAT(Cuts(notes), ElementsAre("eventNpcs[0].times 30 → 24", "tables[chest].entries 75 → 60",
                                       "tables[sparkle].entries 61 → 60"))
      << "201 coupons of which one is bad lose only the bad one";
  EXPECT_THAT(notes.dropped,
              ElementsAre(testing::Pair("coupons", 1), testing::Pair("customProducts", 1),
                          testing::Pair("eventNpcs[1].maps", 2), testing::Pair("eventNpcs[1].times", 1)));
  EXPECT_THAT(notes.limited,
              ElementsAre("eventNpcs[].times[]", "fonts[].percent", "names[].name", "toast.bgAlpha"))
      << "the price of a product that was dropped was brought within its limits for nothing";

  EXPECT_EQ(kept.coupons.size(), 200u);
  EXPECT_THAT(kept.market, ElementsAre(testing::Field(&LootDB::MarketOv::price, 5),
                                       testing::Field(&LootDB::MarketOv::price, 9),
                                       testing::Field(&LootDB::MarketOv::id, 99'999)))
      << "every override is kept, in order";
  EXPECT_THAT(kept.eventNpcs[1].times, ElementsAre(60, 1439));
  EXPECT_THAT(kept.eventNpcs[1].maps, ElementsAre(3));
  EXPECT_EQ(kept.names.at(0).name, std::string(40, 'x'));
  EXPECT_EQ(kept.fonts.at(0).percent, 300);
  EXPECT_EQ(kept.toast.bgAlpha, 100);
}

}  // namespace
}  // namespace saltmere

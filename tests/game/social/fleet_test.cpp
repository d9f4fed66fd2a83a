/*
 * Plays out the life of fleets on a test server: founding, applications, ranks, treasury,
 * relations, search, log and the saved file. Players give orders through Do, whose result is the
 * answer shown to them, and the tests then compare the fleet view, the ship's synced values, the
 * store and fleets.json. Fleet ids count up from 1 in the order of founding, so tests write them
 * as plain numbers. Some tests alter the store directly to reach states that would take many
 * commands.
 */
#include <gmock/gmock.h>

#include "game/account/account_store.h"
#include "game/ship/ship_events.h"
#include "support/game/fleet_scene.h"

namespace saltmere {
namespace {

using namespace Fleets;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* NoRight = "Bu işlem için yetkin yok.";

// Compares a search row by its tag alone, so the expected lists show just which fleets were found
// and in what order.
auto Tagged(const char* tag) { return Field(&SearchRow::tag, tag); }

// The world comes before the clients that are initialised from it. None of the three begins in a
// fleet or with a fixed amount of gold, so a test sets up what it needs.
struct FleetTest : testing::Test {
  // The types are deduced from the command, so literals such as "KB" convert to its parameters.
  // Calls may follow each other directly, whereas a bare Send right after one is throttled.
  template <class... Args>
  std::string Do(TestClient& player, const Command<Args...>& command, Argument<Args>... arguments) {
    return Order(world, player, command, arguments...);
  }

  // Each call starts a new recording, so entry 0 is the answer to this search and not to an
  // earlier one.
  std::vector<SearchRow> Search(const std::string& name, const std::string& tag) {
    const auto& results = can.Record(TargetFleetSearchRpc);
    Do(can, CmdFleetSearch, name, tag);
    return ParseJson<SearchResult>(std::get<0>(results.at(0)).text).value().rows;
  }

  FleetStore& Store() { return world.Server().FleetRules().store; }

  TestWorld world;
  TestClient& ali = world.Join("Ali");
  TestClient& veli = world.Join("Veli");
  TestClient& can = world.Join("Can");
};

TEST_F(FleetTest, AFleetIsFoundedJoinedAndLeftUntilItEnds) {
  ali.OnServer().gold = 1'000'000;
  // Outer blanks go and inner runs, line break included, become one space; the tag is put in
  // capitals.
  EXPECT_EQ(Do(ali, CmdFleetCreate, "  Kara \n  Bayrak ", "kb", ""), "Filon kuruldu!");
  EXPECT_EQ(*ali.Ship().gold, 700'000);
  EXPECT_TRUE(ali.HasLogLine("Filo kuruldu: [KB] Kara Bayrak (300.000 altın)"));
  // The fee and the new fleet are both on disk already, with no further step asked for.
  EXPECT_EQ(world.SavedAccount(ali.Id()).gold, 700'000);
  EXPECT_THAT(world.dir.Read("fleets.json"), HasSubstr(R"("name":"Kara Bayrak","tag":"KB")"));

  EXPECT_EQ(Do(veli, CmdFleetApply, 1, "", ""), "Başvurun iletildi.");
  EXPECT_EQ(ali.LastToast(), "Veli filona başvurdu.");
  EXPECT_THAT(AskFleetView(veli).myApps, ElementsAre(1));
  Do(ali, CmdFleetDecide, veli.Id(), true);
  EXPECT_EQ(veli.LastToast(), "[KB] Kara Bayrak filosuna kabul edildin!");
  EXPECT_EQ(*veli.Ship().fleetTag, "KB");

  // Gives a second fleet a relation to the first, to see that it is removed when the first ends.
  const int other = MakeFleet(world, "DZ", "Deniz", {"Can"});
  Do(can, CmdFleetSetRelation, 1, RelationEnemy);
  // The leader may leave while others remain: Veli, the one member left, takes over. When he
  // leaves too, the fleet ends.
  EXPECT_EQ(Do(ali, CmdFleetLeave), "Filodan ayrıldın.");
  EXPECT_EQ(veli.LastToast(), "[KB] filosunun yeni Amirali sensin!");
  EXPECT_EQ(*ali.Ship().fleetId, 0);
  Do(veli, CmdFleetLeave);
  EXPECT_TRUE(veli.HasLogLine("Filo dağıldı: [KB] Kara Bayrak"));
  EXPECT_THAT(FleetById(world, other).enemies, IsEmpty());
  Do(can, CmdFleetLeave);
  // The counter stays at 3 with no fleet left, so the ids of ended fleets are not given out again.
  EXPECT_EQ(world.dir.Read("fleets.json"), R"({"nextId":3,"fleets":[]})");
}

TEST_F(FleetTest, FoundingChecksNameTagAndFee) {
  MakeFleet(world, "KB", "Kara Bayrak", {"Veli"});
  // One coin short, so the last row reaches the fee. The other rows get their own refusals, which
  // shows that name and tag are checked before the gold.
  ali.OnServer().gold = CreateFee - 1;
  const char* badTag = "Kısaltma 2-5 harf ya da rakam olmalı.";
  const std::tuple<const char*, const char*, const char*> refused[] = {
      {" ab ", "AB", "Filo adı en az 3 karakter olmalı."},
      {"Yeni", "A", badTag},
      {"Yeni", "A-B", badTag},
      {"kara bayrak", "AB", "Bu filo adı alınmış."},
      {"Yeni", "k b", "Bu kısaltma alınmış."},
      {"Yeni", "AB", "Filo kurmak için 300.000 altın gerekli."},
  };
  for (const auto& [name, tag, refusal] : refused) EXPECT_EQ(Do(ali, CmdFleetCreate, name, tag, ""), refusal);
  EXPECT_EQ(Do(veli, CmdFleetCreate, "Yeni", "AB", ""), "Zaten bir filodasın.");

  ali.OnServer().gold = CreateFee;
  // An open application, to show that founding a fleet of one's own withdraws it.
  Do(ali, CmdFleetApply, 1, "", "");
  // The emoji needs units 24 and 25 but a name has 24, so it is dropped whole. The trimmed tag "ç
  // ş ğ ü" is cut to five units, "ç ş ğ", before its spaces go, which loses the last letter.
  Do(ali, CmdFleetCreate, std::string(23, 'x') + "😀", " ç ş ğ ü ", "");
  const View view = AskFleetView(ali);
  EXPECT_EQ(view.name, std::string(23, 'x')) << "no half character";
  EXPECT_EQ(view.tag, "ÇŞĞ");
  EXPECT_EQ(*ali.Ship().gold, 0);
  EXPECT_THAT(FleetById(world, 1).apps, IsEmpty());
}

TEST_F(FleetTest, ANameAndATagPastTheirLengthsAreKeptToTheirFirstUnitsAndTheTagThenLosesItsSpaces) {
  // "Kara Bayrak Filosu Deniz" is exactly 24 units. In the last row "g k l m n" is cut to "g k l"
  // first and then gives GKL; removing the spaces first would give GKLMN.
  const std::tuple<const char*, const char*, const char*, const char*> founded[] = {
      {"Kara Bayrak Filosu Denizlerin Efendisi", "KB", "Kara Bayrak Filosu Deniz", "KB"},
      {"Mavi Yelken", "abcdefgh", "Mavi Yelken", "ABCDE"},
      {"Gece Kartali", "g k l m n", "Gece Kartali", "GKL"},
  };
  int founder = 0;
  for (const auto& [name, tag, keptName, keptTag] : founded) {
    // A new founder for each row, as a player who is already in a fleet is refused.
    TestClient& player = world.Join(fmt::format("Kurucu{}", ++founder));
    player.OnServer().gold = CreateFee;
    EXPECT_EQ(Do(player, CmdFleetCreate, name, tag, ""), "Filon kuruldu!") << name;
    const View view = AskFleetView(player);
    EXPECT_EQ(std::tuple(view.name, view.tag), std::tuple(keptName, keptTag)) << name;
  }
}

// A fleet's name and tag are names like a player's: every form of a taken one is taken, and neither letters
// of two scripts nor width forms make one.
TEST_F(FleetTest, EveryFormOfATakenNameOrTagIsTakenAndScriptsDoNotMix) {
  MakeFleet(world, "DENIZ", "Deniz Kurtlari", {"Veli"});
  // One coin short on purpose: a name and tag that pass get the fee refusal, so no row founds a
  // fleet that could affect the next.
  ali.OnServer().gold = CreateFee - 1;
  const char* nameTaken = "Bu filo adı alınmış.";
  const char* tagTaken = "Bu kısaltma alınmış.";
  const char* free = "Filo kurmak için 300.000 altın gerekli.";
  const std::tuple<const char*, const char*, const char*> attempts[] = {
      {"Deniz Kurtları", "YENI", nameTaken},
      {"Ｄｅｎｉｚ Kurtlari", "YENI",
       "Filo adında sadece harf, rakam, boşluk ve klavyedeki işaretler olabilir."},
      {"Deniz\u200BKurtlari", "YENI", nameTaken},
      {"DENİZ KURTLARI", "YENI", nameTaken},
      {"Dеniz Kurtlari", "YENI", "Filo adında farklı alfabelerin harf ve rakamları karıştırılamaz."},
      {"Дениз Курт", "YENI", free},
      {"Kara Bayrak!", "YENI", free},
      {"Yeni Filo", "DENİZ", tagTaken},
      {"Yeni Filo", "ＤＥＮＩＺ", "Kısaltma 2-5 harf ya da rakam olmalı."},
      {"Yeni Filo", "deniz", tagTaken},
      {"Yeni Filo", "DEN1Z", tagTaken},
      {"Yeni Filo", "DENІZ", "Kısaltmada farklı alfabelerin harf ve rakamları karıştırılamaz."},
      {"Yeni Filo", "DN1٠", "Kısaltmada farklı alfabelerin harf ve rakamları karıştırılamaz."},
      {"Yeni Filo", "ДЕНИЗ", free},
  };
  for (const auto& [name, tag, answer] : attempts)
    EXPECT_EQ(Do(ali, CmdFleetCreate, name, tag, ""), answer) << name << " " << tag;

  ali.OnServer().gold = CreateFee;
  // A letter followed by a combining cedilla is stored as the single letter Ş, so the tag counts
  // as two characters.
  EXPECT_EQ(Do(ali, CmdFleetCreate, "S\u0327ahin Filosu", "s\u0327h", ""), "Filon kuruldu!");
  const View view = AskFleetView(ali);
  EXPECT_EQ(view.name, "Şahin Filosu");
  EXPECT_EQ(view.tag, "ŞH");
}

TEST_F(FleetTest, ApplicationsAreLimitedAndAFullFleetTakesNobody) {
  MakeFleet(world, "F1", "Bir", {"Ali", "Can"});
  // Three more fleets, each with a leader of its own, so that Veli can reach the limit of three
  // applications and try a fourth.
  for (const std::string tag : {"F2", "F3", "F4"}) MakeFleet(world, tag, "Filo " + tag, {"Reis" + tag});
  for (const int fleet : {1, 2, 3}) Do(veli, CmdFleetApply, fleet, "", "");
  // Veli is at the limit here, yet a repeated application and, below, a missing fleet get their
  // own answers: both are checked before the limit.
  EXPECT_EQ(Do(veli, CmdFleetApply, 1, "", ""), "Bu filoya zaten başvurdun.");
  EXPECT_EQ(Do(veli, CmdFleetApply, 4, "", ""), "En fazla 3 filoya aynı anda başvurabilirsin.");
  EXPECT_EQ(Do(veli, CmdFleetApply, 9, "", ""), "Bu filo artık yok.");
  EXPECT_EQ(Do(veli, CmdFleetCancelApply, 3, "", ""), "Başvurun geri çekildi.");
  EXPECT_EQ(Do(veli, CmdFleetCancelApply, 3, "", ""), "Başvuru bulunamadı.");
  EXPECT_THAT(AskFleetView(can).apps, IsEmpty()) << "only officers see them";
  EXPECT_EQ(AskFleetView(ali).apps.size(), 1u);

  Do(ali, CmdFleetDecide, veli.Id(), false);
  EXPECT_EQ(veli.LastToast(), "[F1] Bir filosuna başvurun reddedildi.");
  // A refusal is not final; the same player may apply again at once.
  Do(veli, CmdFleetApply, 1, "", "");
  // Fills the fleet with blank members placed after Ali and Can. Shrinking it to 2 later removes
  // just those.
  FleetById(world, 1).members.resize(MaxMembers);
  EXPECT_EQ(Do(ali, CmdFleetDecide, veli.Id(), true), "Filo dolu.");
  EXPECT_EQ(Do(veli, CmdFleetApply, 1, "", ""), "Bu filo dolu.");

  FleetById(world, 1).members.resize(2);
  Do(veli, CmdFleetApply, 1, "", "");
  Do(ali, CmdFleetDecide, veli.Id(), true);
  // Being accepted by one fleet withdraws the applications still open in others.
  EXPECT_THAT(FleetById(world, 2).apps, IsEmpty());
}

TEST_F(FleetTest, EachRankHasItsRights) {
  MakeFleet(world, "KB", "Kara Bayrak", {"Ali", "Can", "Veli"});
  // There is no applicant 1 here and no fleet 2 below, but the answer is still about rights: they
  // are checked before the arguments.
  EXPECT_EQ(Do(can, CmdFleetDecide, 1, true), NoRight);
  EXPECT_EQ(Do(can, CmdFleetSetDesc, "x"), NoRight);
  EXPECT_EQ(Do(can, CmdFleetKick, veli.Id()), NoRight);
  EXPECT_EQ(Do(can, CmdFleetPay, can.Id(), 1), NoRight);
  EXPECT_EQ(Do(can, CmdFleetSetRelation, 2, RelationAlly), NoRight);
  EXPECT_EQ(Do(can, CmdFleetFriendlyFire, true), NoRight);

  // 5 is no rank, and it is brought to officer; it does not make Veli a leader.
  Do(ali, CmdFleetSetRank, veli.Id(), 5);
  EXPECT_EQ(veli.LastToast(), "Filodaki rütben: Subay");
  EXPECT_EQ(Do(veli, CmdFleetSetRank, can.Id(), RankOfficer), "Rütbeleri sadece Amiral yönetebilir.");
  EXPECT_EQ(Do(ali, CmdFleetSetRank, ali.Id(), RankMember), "Üye bulunamadı.");
  // Veli joined after Can but is listed before him, as the higher rank comes first.
  EXPECT_THAT(AskFleetView(can).members,
              ElementsAre(Field(&MemberView::name, "Ali"), Field(&MemberView::name, "Veli"),
                          Field(&MemberView::name, "Can")));

  // Leadership is handed over and not shared: Ali drops to officer in the same step. That puts him
  // level with Veli, who therefore cannot kick him.
  Do(ali, CmdFleetSetRank, can.Id(), RankLeader);
  EXPECT_EQ(Store().RankOf(ali.Id()), RankOfficer);
  EXPECT_EQ(Do(veli, CmdFleetKick, ali.Id()), "Kendi rütbende ya da üstündeki birini atamazsın.");
  Do(can, CmdFleetKick, ali.Id());
  EXPECT_EQ(ali.LastToast(), "[KB] Kara Bayrak filosundan atıldın.");
  EXPECT_EQ(*ali.Ship().fleetTag, "");
}

TEST_F(FleetTest, ACrashNeitherDoublesNorLosesTheTreasurysGold) {
  MakeFleet(world, "KB", "Kara Bayrak", {"Ali", "Veli", "Uzak"});
  ali.OnServer().gold = 200'000;
  veli.OnServer().gold = 0;
  EXPECT_EQ(Do(ali, CmdFleetDonate, DonateGold, 200'001), "Yeterli altının yok.");
  EXPECT_EQ(Do(ali, CmdFleetDonate, DonateGold, -5), "Miktar gir.");
  // Pearls are checked against their own balance, and even the largest int is answered with a
  // plain refusal.
  EXPECT_EQ(Do(ali, CmdFleetDonate, DonatePearls, IntMax), "Yeterli incin yok.");
  // 5 is no known kind of donation and counts as gold, as the sums after the crash show.
  EXPECT_EQ(Do(ali, CmdFleetDonate, 5, 150'000), "Bağışın için teşekkürler!");
  EXPECT_EQ(Do(ali, CmdFleetPay, veli.Id(), 150'001), "Hazinede yeterli altın yok.");
  EXPECT_EQ(Do(ali, CmdFleetPay, veli.Id(), -1), "Miktar gir.");
  // Can has an account but is no member, so the treasury cannot pay him.
  EXPECT_EQ(Do(ali, CmdFleetPay, can.Id(), 1), "Üye seç.");
  EXPECT_EQ(Do(ali, CmdFleetPay, veli.Id(), 20'000), "Ödeme yapıldı.");
  EXPECT_EQ(veli.LastToast(), "Filo hazinesinden 20.000 altın aldın (Ali ödedi)");

  // No step is asked for between the payment and the crash. Afterwards 130'000 + 50'000 + 20'000
  // is again the 200'000 that Ali began with.
  world.CrashAndRestart();
  EXPECT_EQ(FleetById(world, 1).gold, 130'000);
  EXPECT_EQ(world.Account("Ali").gold, 50'000);
  EXPECT_EQ(world.Account("Veli").gold, 20'000);
  EXPECT_EQ(*world.Join("Veli").Ship().fleetTag, "KB");
}

TEST_F(FleetTest, APaymentStopsAtTheLargestBalanceAndNeedsAnAccount) {
  Fleet& fleet = FleetById(world, MakeFleet(world, "KB", "Kara Bayrak", {"Ali", "Uzak"}));
  // A member whose id belongs to no account, so there is nobody to pay.
  fleet.members.push_back({4242, "Hayalet", RankMember, ""});
  // More than an int can hold; the treasury's gold is wider than a player's.
  fleet.gold = 5'000'000'000;
  // Joins and leaves once, so that the second payment goes to a saved account and not to a ship.
  world.Join("Uzak").Leave();
  PlayerAccount& away = world.Account("Uzak");
  ali.OnServer().gold = away.gold = 1'500'000'000;

  EXPECT_EQ(Do(ali, CmdFleetPay, 4242, 1), "Üye seç.");
  Do(ali, CmdFleetPay, ali.Id(), 999'999'999);
  Do(ali, CmdFleetPay, away.id, 999'999'999);
  EXPECT_EQ(*ali.Ship().gold, IntMax);
  EXPECT_EQ(world.SavedAccount(away.id).gold, IntMax);
  // The treasury is charged the amounts asked for: 5'000'000'000 - 2 * 999'999'999 =
  // 3'000'000'002, while both balances stop at IntMax.
  EXPECT_EQ(fleet.gold, 3'000'000'002);
}

TEST_F(FleetTest, ProtectionFollowsTheAttackersFleetAlone) {
  MakeFleet(world, "KB", "Kara Bayrak", {"Ali", "Veli"});
  MakeFleet(world, "DZ", "Deniz", {"Can"});
  // Asks the question that combat asks, with the attacker first. The order matters, as protection
  // need not be mutual.
  const auto spares = [&](TestClient& attacker, TestClient& victim) {
    return world.Context().events.fleetProtected(attacker.OnServer(), victim.OnServer().AsTarget());
  };
  EXPECT_FALSE(spares(ali, can));
  // The administrator is protected although no fleet relation says so.
  EXPECT_TRUE(spares(ali, world.JoinAdmin()));

  const auto& pushed = veli.Record(TargetFleetRelRpc);
  Do(ali, CmdFleetSetRelation, 2, RelationEnemy);
  Do(ali, CmdFleetSetRelation, 2, RelationAlly);
  // The push carries allies and then enemies. Making fleet 2 an ally has taken it off the enemies,
  // so it is never on both lists.
  EXPECT_THAT(pushed.back(), testing::FieldsAre(ElementsAre(2), IsEmpty()));
  EXPECT_TRUE(spares(ali, can));
  // Can's fleet has declared nothing, so its members may still fire at Ali's.
  EXPECT_FALSE(spares(can, ali));
  Do(ali, CmdFleetFriendlyFire, true);
  EXPECT_FALSE(spares(ali, can));

  Place(ali.OnServer(), 2);
  Place(veli.OnServer(), 2, 10, 0);
  // The target must be chosen before the attack begins. Friendly fire is on by now and a fleet
  // mate is still refused: the switch opens fire on allies, not on one's own fleet.
  ali.Send(CmdSelectTarget, veli.Ship().Id());
  ali.Send(CmdSetAttacking, true);
  EXPECT_EQ(ali.LastToast(), "Filo arkadaşına ya da dost filoya (dost ateşi kapalı) ateş edilemez.");
}

TEST_F(FleetTest, SearchMatchesNamesAndTagsAndListsTheLargestFirst) {
  MakeFleet(world, "DZ", "Kara Deniz", {"Veli"});
  MakeFleet(world, "KA", "Şahinler", {"Ali", "Uzak"});
  // With no tag given, the text is sought in names and tags: KA matches by its tag and Kara Deniz
  // by its name. KA comes first with two members against one.
  EXPECT_THAT(Search(" ka ", ""), ElementsAre(Tagged("KA"), Tagged("DZ")));
  EXPECT_THAT(Search("şah", ""), ElementsAre(Tagged("KA")));
  // With a tag given, the name is sought in names alone and both must match the same fleet. KA's
  // name, Şahinler, has no "ka" in it.
  EXPECT_THAT(Search("ka", "ka"), IsEmpty());

  // With the two above, this makes two more fleets than an answer may list.
  for (int i = 0; i < MaxSearchRows; ++i) Store().Found({});
  EXPECT_EQ(Count(Search("", "")), MaxSearchRows);
}

TEST_F(FleetTest, CommandsAreThrottledButRequestsAreNot) {
  MakeFleet(world, "KB", "Kara Bayrak", {"Ali"});
  Do(ali, CmdFleetSetDesc, "bir");
  // Sent straight after the last command and therefore dropped. The view is asked for just as
  // quickly and still answered.
  ali.Send(CmdFleetSetDesc, "iki");
  EXPECT_EQ(AskFleetView(ali).desc, "bir");
}

TEST_F(FleetTest, ADescriptionIsKeptToItsFirst400UnitsOnceTrimmed) {
  MakeFleet(world, "KB", "Kara Bayrak", {"Ali"});
  std::string words;
  // Each word with its space is 4 units but 7 bytes, so a limit counted in bytes would show.
  for (int i = 0; i < 120; ++i) words += "ğüş ";
  // 416 units arrive; squeezed and trimmed, 413 are left, and 400 kept.
  EXPECT_EQ(Do(ali, CmdFleetSetDesc, " \nğüş  ğüş " + words), "Açıklama kaydedildi.");
  // In bytes this is 840 / 120 * 100 = 700, the first 100 words, which are 400 units. The cut
  // leaves the last space in place.
  EXPECT_EQ(AskFleetView(ali).desc, words.substr(0, words.size() / 120 * 100));
}

TEST_F(FleetTest, TheViewHidesTheHiddenAndKeepsTheNewestLogLines) {
  MakeFleet(world, "KB", "Kara Bayrak", {"Ali", "Veli"});
  veli.OnServer().hidden = true;
  // Runs once more than the log holds, so line "0." has to make way and "1." becomes the oldest.
  for (int i = 0; i <= MaxLogLines; ++i)
    Store().IslandLog(1, "Ali", std::to_string(i) + std::string(500, '.'));

  const View view = AskFleetView(ali);
  EXPECT_EQ(view.members[0].map, "Harita 1-1");
  // A hidden player looks offline and shows no map, but stays on the list with his level.
  EXPECT_FALSE(view.members[1].online);
  EXPECT_EQ(view.members[1].map, "");
  EXPECT_EQ(view.members[1].level, 1);
  EXPECT_EQ(Count(view.log), MaxLogLines);
  EXPECT_THAT(view.log.front().what, testing::StartsWith("1."));
}

TEST_F(FleetTest, AccountChangesReachTheFileAtOnce) {
  MakeFleet(world, "KB", "Kara Bayrak", {"Reis", "Ali", "Veli"});
  MakeFleet(world, "DZ", "Deniz", {"Yalniz"});
  Do(can, CmdFleetApply, 1, "", "");
  // Veli joined last, so only the rank set here can put him ahead of Ali when the leader's account
  // is deleted.
  MemberIn(&FleetById(world, 1), veli.Id())->rank = RankOfficer;
  const ShipEvents& events = world.Context().events;
  // The name changes before the id, and the application must follow both: it is expected at the
  // end under 77 as Caner.
  events.accountRenamed(can.Id(), "Caner");
  events.accountRekeyed(can.Id(), 77);
  events.accountRekeyed(veli.Id(), 78);
  events.accountDeleted(world.Account("Reis").id);
  events.accountDeleted(world.Account("Yalniz").id);
  world.Step();

  world.CrashAndRestart();
  // Fleet DZ lost its single member with the deleted account and ended.
  ASSERT_EQ(Store().AllFleets().size(), 1u);
  EXPECT_EQ(Store().RankOf(78), RankLeader) << "an officer comes before an older member";
  // -1 stands for no membership: the old id has left nothing behind.
  EXPECT_EQ(Store().RankOf(world.Account("Veli").id), -1);
  EXPECT_THAT(FleetById(world, 1).apps, ElementsAre(testing::FieldsAre(77, "Caner", "01.03 15:00")));
}

// Written before every form of a name met: both fleets stay, the log says so once, and each is found by its
// own spelling.
TEST(FleetFile, TwoFleetsThatNowShareANameBothLoad) {
  WorldOptions options;
  // Runs before the server starts, so the file is there when the fleets are loaded.
  options.prepare = [](const TempDir& dir) {
    dir.Write("fleets.json", R"({"nextId":3,"fleets":[{"id":1,"name":"Deniz Kurtlari","tag":"DENIZ"},)"
                             R"({"id":2,"name":"Deniz Kurtları","tag":"DENİZ"}]})");
  };
  TestWorld world(options);
  EXPECT_EQ(
      world.log.CountOf("iki filonun adi ayni sayiliyor: [DENIZ] Deniz Kurtlari (ID 1) ve [DENİZ] Deniz "
                        "Kurtları (ID 2); ikisi de kaliyor"),
      1);
  EXPECT_EQ(world.log.CountOf("iki filonun kisaltmasi ayni sayiliyor"), 1);
  const FleetStore& store = world.Server().FleetRules().store;
  ASSERT_EQ(store.AllFleets().size(), 2u);
  // The exact spelling wins over a form that merely counts as the same; otherwise the second fleet
  // could not be reached by name.
  EXPECT_EQ(store.ByName("Deniz Kurtları")->id, 2);
  EXPECT_EQ(store.ByName(" Deniz Kurtlari ")->id, 1);
  // Spelt like neither fleet but a form of both, so the first one answers. The full-width tag
  // below behaves the same way.
  EXPECT_EQ(store.ByName("DENIZ KURTLARI")->id, 1);
  EXPECT_EQ(store.ByTag("DENİZ")->id, 2);
  EXPECT_EQ(store.ByTag("ＤＥＮＩＺ")->id, 1);

  TestClient& ali = world.Join("Ali");
  // Enough gold, so the refusal can come only from the name.
  ali.OnServer().gold = CreateFee;
  EXPECT_EQ(Order(world, ali, CmdFleetCreate, "deniz kurtları", "YENI", ""), "Bu filo adı alınmış.");
}

// The JSON breaks off in the middle. The server starts without fleets, and since the file no
// longer has its old name, a later save cannot overwrite what was in it.
TEST(FleetFile, AnUnreadableOneIsKeptUnderAnotherName) {
  WorldOptions options;
  options.prepare = [](const TempDir& dir) { dir.Write("fleets.json", R"({"fleets":[{"gold":5)"); };
  TestWorld world(options);
  EXPECT_TRUE(world.log.Has("Saltmere: filo kaydi okunamadi: "));
  EXPECT_FALSE(world.dir.Has("fleets.json"));
  EXPECT_THAT(AskFleetView(world.Join("Ali")), Field(&View::inFleet, false));
}

}  // namespace
}  // namespace saltmere

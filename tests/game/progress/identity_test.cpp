/*
 * Checks who may hold which name and which e-mail address, from the client's command to the stored
 * account. The naming tests plant accounts, send look-alike spellings through rename, registration
 * and fleet creation, and then send private lines to see who is reached. The e-mail tests run a
 * request and confirm exchange with a local mail relay, so codes are read from mail that was
 * really delivered. Time moves only by world.Skip and its kin, which lets the waits of a day, a
 * minute and ten minutes be tested at once.
 */
#include <gmock/gmock.h>

#include <map>

#include "game/account/account_services.h"
#include "game/progress/progress_services.h"
#include "game/progress/protocol.h"
#include "game/social/fleet_protocol.h"
#include "game/social/protocol.h"
#include "platform/core/text.h"
#include "support/game/fleet_scene.h"
#include "support/game/test_world.h"
#include "support/mail_relay.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using enum EmailStep;
using Fleets::CreateFee;
using testing::StartsWith;
using Result = std::tuple<EmailStep, bool, std::string>;

TEST(Renaming, TheNewNameReachesEveryStoreAndHoldsForADay) {
  TestWorld world;
  world.Account("Veli");
  TestClient& ali = world.Join("Ali");
  const auto& renames = ali.Record(TargetRenamedRpc);
  // The clash is found although the case differs. The refusal starts no waiting time, or the
  // rename to Barbaros below would fail.
  ali.Send(CmdChangeUsername, "veli");
  EXPECT_EQ(ali.LastToast(), "Bu kullanıcı adı alınmış.");

  ali.OnServer().gold = IntMax;
  // The fleet is founded under the old name first, so that fleets.json holds a name which the
  // rename has to replace.
  ali.Send(CmdFleetCreate, "Akdeniz", "AKD", "");
  ali.Send(CmdChangeUsername, " Barbaros ");
  EXPECT_EQ(ali.LastToast(), "Kullanıcı adın artık Barbaros");
  EXPECT_THAT(renames, testing::ElementsAre(std::tuple("Ali", "Barbaros")));
  EXPECT_EQ(world.Server().ProgressRules().ranking.Get(ali.Id())->name, "Barbaros");
  EXPECT_THAT(world.dir.Read("fleets.json"), testing::HasSubstr("\"Barbaros\""));

  // The restart shows that both the new name and the time of the rename were stored. After 23
  // hours the next rename is still refused; one more hour completes the 24 and it goes through.
  world.CrashAndRestart();
  world.Skip(23h);
  TestClient& barbaros = world.Join("Barbaros");
  EXPECT_TRUE(barbaros.HasLogLine("Kullanıcı adı değişti: Ali → Barbaros"));
  barbaros.Send(CmdChangeUsername, "Turgut");
  EXPECT_EQ(barbaros.LastToast(), "Kullanıcı adını 24 saatte bir değiştirebilirsin.");
  world.Skip(1h);
  barbaros.Send(CmdChangeUsername, "Turgut");
  EXPECT_EQ(*barbaros.Ship().playerName, "Turgut");
}

TEST(Renaming, ALookAlikeOfATakenNameIsRefusedAndStealsNoLines) {
  TestWorld world;
  TestClient& imp = world.Join("Imp");
  TestClient& sami = world.Join("Sami");
  TestClient& ali = world.Join("Ali");
  const char* notAName = "Kullanıcı adında sadece harf, rakam, _ ve - olabilir.";
  // The long s and the full-width letters are refused as characters, before the question of a
  // clash. The dotted capital İ and the padded, mixed-case form are made of allowed letters, so
  // they are refused as the name Sami itself.
  const std::pair<const char*, const char*> lookAlikes[] = {{"ſami", notAName},
                                                            {"ＳＡＭＩ", notAName},
                                                            {"SAMİ", "Bu kullanıcı adı alınmış."},
                                                            {"ſamı", notAName},
                                                            {" sAmi ", "Bu kullanıcı adı alınmış."}};
  for (const auto& [lookAlike, toast] : lookAlikes) {
    imp.Send(CmdChangeUsername, lookAlike);
    EXPECT_EQ(imp.LastToast(), toast) << lookAlike;
  }
  EXPECT_EQ(*imp.Ship().playerName, "Imp");

  // Recording starts before the line is sent, so that a copy delivered to the wrong player would
  // be seen too.
  const auto& bySami = sami.Record(TargetChatRpc);
  const auto& byImp = imp.Record(TargetChatRpc);
  ali.Send(CmdChatPrivate, "Sami", "selam");
  ASSERT_EQ(bySami.size(), 1u);
  EXPECT_EQ(std::get<0>(bySami[0]).to, "Sami");
  EXPECT_TRUE(byImp.empty());
}

// Every form of a taken name is taken; letters of two scripts or digits of two systems make no name, nor do
// width and font forms; one other script alone does, and a letter sent as its base and mark is stored as the
// letter.
TEST(Renaming, LookAlikesFromOtherScriptsAreRefusedAndOneScriptAloneIsAName) {
  TestWorld world;
  // Sami and Şami are both held, so the cedilla makes a different name, while case and the dot of
  // the i do not.
  for (const char* name : {"Sami", "Irmak", "Kaptan1000", "Şami"}) world.Account(name);
  TestClient& imp = world.Join("Imp");
  const char* mixed = "Kullanıcı adında farklı alfabelerin harf ve rakamları karıştırılamaz.";
  const char* taken = "Bu kullanıcı adı alınmış.";
  const char* notAName = "Kullanıcı adında sadece harf, rakam, _ ve - olabilir.";
  // Many of these strings hold Cyrillic letters that look just like Latin ones on screen, so
  // retyping an entry changes what it tests. A mixed name is told so rather than called taken. The
  // last entry is plain Latin: r and n side by side read as an m, which makes Sarni a form of
  // Sami.
  const std::pair<const char*, const char*> names[] = {
      {"Sаmi", mixed},        {"Ѕami", mixed},       {"Irmаk", mixed},      {"Іrmak", mixed},
      {"Sami١", mixed},       {"Kaptan1٠٠٠", mixed}, {"SAMİ", taken},       {"samı", taken},
      {"Ｓａｍｉ", notAName}, {"𝐒ami", notAName},    {"S\u0327ami", taken}, {"Sarni", taken}};
  for (const auto& [name, toast] : names) {
    imp.Send(CmdChangeUsername, name);
    EXPECT_EQ(imp.LastToast(), toast) << name;
  }
  EXPECT_EQ(*imp.Ship().playerName, "Imp");

  imp.Send(CmdChangeUsername, "Сами");
  EXPECT_EQ(*imp.Ship().playerName, "Сами");
  // The rename to the Cyrillic name succeeded and began the day's wait, which must pass before the
  // next one.
  world.Skip(24h);
  // An S followed by the combining cedilla U+0327 is two code points; the stored name must hold
  // the single letter Ş.
  imp.Send(CmdChangeUsername, "S\u0327ahin");
  EXPECT_EQ(*imp.Ship().playerName, "Şahin");
  EXPECT_EQ(world.SavedAccount(imp.Id()).username, "Şahin");
}

// A line to any form of a name reaches the one player of that name, and one to a name of another script
// reaches nobody else.
TEST(PrivateLines, ReachTheOneHolderOfANamesKey) {
  TestWorld world;
  world.Account("Kaptan1000");
  TestClient& ali = world.Join("Ali");
  TestClient& sami = world.Join("Sami");
  TestClient& irmak = world.Join("Irmak");
  TestClient& sahin = world.Join("Şami");
  // Addressing is more lenient than naming: full-width and mathematical letters make no new name,
  // yet a line to them still reaches Sami. A null receiver means that none of the three players
  // may hear the line.
  const std::tuple<const char*, TestClient*> lines[] = {
      {"Sаmi", &sami},        {"Ѕami", &sami},    {"SAMİ", &sami},   {"samı", &sami},
      {"Ｓａｍｉ", &sami},    {"𝐒ami", &sami},    {"Irmаk", &irmak}, {"Іrmak", &irmak},
      {"S\u0327ami", &sahin}, {"Sami١", nullptr}, {"Сами", nullptr}, {"Kaptan1٠٠٠", nullptr}};
  std::map<TestClient*, const std::deque<std::tuple<DeliveredLine>>*> heard;
  for (TestClient* player : {&sami, &irmak, &sahin}) heard[player] = &player->Record(TargetChatRpc);
  for (const auto& [to, receiver] : lines) {
    // The recordings keep growing through the loop, so each line is judged by the difference from
    // these counts. The comparison with receiver adds 1 for the one player who should hear it and
    // 0 for the others.
    std::map<TestClient*, size_t> before;
    for (const auto& [player, arrivals] : heard) before[player] = arrivals->size();
    world.Skip(2s);
    ali.Send(CmdChatPrivate, to, "selam");
    for (const auto& [player, arrivals] : heard)
      EXPECT_EQ(arrivals->size(), before[player] + (player == receiver))
          << to << " " << *player->Ship().playerName;
    if (!receiver) {
      // The answer repeats the name as the sender typed it, not in a normalised form.
      EXPECT_EQ(ali.LastToast(), std::string(to) + " şu an oyunda değil.");
    }
  }
}

// One table of new names through every door that takes one: registration, rename, a fleet's name and its tag;
// and a private line to each. A held name written in the capitals of another script reads as the held one
// in capitals, which the game takes for it; fillers show nothing; plain names of one script are names.
TEST(NewNames, ReadingAsAHeldOneInCapitalsOrShowingNothingTakeNoDoor) {
  // Each row of names carries one verdict, which picks the expected answer at all four doors.
  // Adding a row therefore means judging both its name and its tag; the two differ where the name
  // is too long for a tag, as with Emre2024 and E2024.
  enum Verdict { Taken, NotAllowed, NoLetter, Free };
  struct Answers {
    const char* registration;
    const char* rename;
    const char* fleetName;
    const char* tag;
  };
  const char* notAName = "Kullanıcı adında sadece harf, rakam, _ ve - olabilir.";
  const char* noLetter = "Kullanıcı adında en az bir harf olmalı.";
  const char* fee = "Filo kurmak için 300.000 altın gerekli.";
  const std::map<Verdict, Answers> answers = {
      {Taken,
       {"Bu kullanıcı adı alınmış. Başka bir ad seç.", "Bu kullanıcı adı alınmış.", "Bu filo adı alınmış.",
        "Bu kısaltma alınmış."}},
      {NotAllowed,
       {notAName, notAName, "Filo adında sadece harf, rakam, boşluk ve klavyedeki işaretler olabilir.",
        "Kısaltma 2-5 harf ya da rakam olmalı."}},
      {NoLetter,
       {noLetter, noLetter, "Filo adında en az bir harf olmalı.", "Kısaltmada en az bir harf olmalı."}},
      {Free, {"Doğrulama kodu", "Kullanıcı adın artık", fee, fee}}};
  // Who hears a private line to the name; a free name is the renamed player's by then.
  const std::tuple<const char*, const char*, Verdict, const char*> names[] = {
      {"ЅАМІ", "ЅАМІ", Taken, nullptr},         {"АНМЕТ", "АНМЕТ", Taken, nullptr},
      {"ОКТАҮ", "ОКТАҮ", Taken, nullptr},       {"ѕамі", "ѕамі", Taken, nullptr},
      {"SAMI", "samı", Taken, "Sami"},          {"ㅤㅤㅤ", "ㅤㅤ", NotAllowed, nullptr},
      {"ᅟᅟᅟ", "ᅟᅟ", NotAllowed, nullptr},  {"ﾠﾠﾠ", "ﾠﾠ", NotAllowed, nullptr},
      {"Veliㅤ", "VELㅤ", NotAllowed, nullptr}, {"2024", "2024", NoLetter, nullptr},
      {"Сами", "Сами", Free, "Сами"},           {"Ayşe", "Ayşe", Free, "Ayşe"},
      {"Çağrı", "Çağrı", Free, "Çağrı"},        {"İpek", "İpek", Free, "İpek"},
      {"Işık", "Işık", Free, "Işık"},           {"ışıl", "ışıl", Free, "ışıl"},
      {"Şükrü", "Şükrü", Free, "Şükrü"},        {"Öykü", "Öykü", Free, "Öykü"},
      {"Emre2024", "E2024", Free, "Emre2024"},  {"Deniz_7", "DNZ7", Free, "Deniz_7"},
      {"Ali-Can", "ALCAN", Free, "Ali-Can"},    {"TlMAR", "TIMAR", Taken, nullptr},
      {"ʻʻʻ", "ʻʻʻ", NoLetter, nullptr}};

  // Registration answers a free name by mailing a code, so this test needs a working relay and
  // mail settings.
  MailRelay relay;
  TestWorld world{{.caFile = relay.CaFile()}};
  world.dir.Write("mail_settings.json", relay.SettingsJson());
  TestClient& ali = world.Join("Ali");
  TestClient& imp = world.Join("Imp");
  // One gold short of the fee, a fleet name or tag that passes its checks is answered with the
  // fee. That is how a free one is recognised, and since no fleet is founded, the same player can
  // keep trying.
  imp.OnServer().gold = CreateFee - 1;
  std::map<TestClient*, const std::deque<std::tuple<DeliveredLine>>*> heard{
      {&imp, &imp.Record(TargetChatRpc)}};
  // A dotless ı reads as an I in capitals, which reads as an l.
  for (const char* held : {"Sami", "Ahmet", "Oktay", "Tımar"}) {
    // Each held name is taken three ways, as an account, as a fleet's name and as a tag, so a
    // single row can meet a clash at every door.
    MakeFleet(world, ToUpper(held), held, {held});
    TestClient& holder = world.Join(held);
    heard[&holder] = &holder.Record(TargetChatRpc);
  }

  int mail = 0;
  for (const auto& [name, tag, verdict, receiver] : names) {
    const Answers& answer = answers.at(verdict);
    // A fresh address for each row keeps the answer about the name and not about an address used
    // before.
    const std::string email = fmt::format("k{}@example.com", ++mail);
    EXPECT_THAT(world.Ask({OpRegisterCode, name, "1234", email}).login.OpResultMessage,
                StartsWith(answer.registration))
        << name;
    // A free name in an earlier row was really taken by the rename, so a day has to pass before
    // the next attempt. That rename also shows that asking for a registration code does not
    // reserve the name.
    world.Skip(24h);
    imp.Send(CmdChangeUsername, name);
    EXPECT_THAT(imp.LastToast(), StartsWith(answer.rename)) << name;
    EXPECT_EQ(Order(world, imp, CmdFleetCreate, name, "YENI", ""), answer.fleetName) << name;
    EXPECT_EQ(Order(world, imp, CmdFleetCreate, "Yeni Filo", tag, ""), answer.tag) << tag;

    std::map<TestClient*, size_t> before;
    for (const auto& [player, arrivals] : heard) before[player] = arrivals->size();
    world.Skip(2s);
    ali.toasts.clear();
    ali.Send(CmdChatPrivate, name, "selam");
    for (const auto& [player, arrivals] : heard) {
      // The current name is compared, so for a free row this is the player who took the name a few
      // lines above.
      const bool hears = receiver && *player->Ship().playerName == receiver;
      EXPECT_EQ(arrivals->size(), before[player] + hears) << name << " " << *player->Ship().playerName;
    }
    if (!receiver) {
      EXPECT_EQ(ali.LastToast(), std::string(name) + " şu an oyunda değil.");
    }
  }
}

// Holds one logged-in player with a known address, and turns each step of the exchange into a call
// that returns the server's latest answer. The constructor body runs after the members are set up,
// so the settings and the address are written once the player has already joined.
struct EmailChanging : testing::Test {
  EmailChanging() {
    world.dir.Write("mail_settings.json", relay.SettingsJson());
    world.Account("Ali").email = "ali@example.com";
  }

  // Ticks the mailer by hand until nothing is in flight, then steps the world so that the outcome
  // reaches the client. It returns void because ASSERT_TRUE can only be used in a function that
  // does; a failed wait ends this call but not the caller.
  void DeliverMail() {
    Mailer& mailer = world.Server().AccountRules().mailer;
    ASSERT_TRUE(WaitUntil([&] {
      mailer.Tick();
      return !mailer.Busy();
    }));
    world.Step();
  }
  // A refused request puts no mail in flight, so the wait ends at once and the same helper serves
  // both outcomes.
  Result Request() {
    ali.Send(CmdEmailChangeCode);
    DeliverMail();
    return results.back();
  }
  // The answer to a code needs no mail, so it is read without waiting. Mail that a successful
  // change causes is still pending afterwards.
  Result Confirm(const std::string& code, const std::string& address = "yeni@example.com") {
    ali.Send(CmdEmailChangeConfirm, code, address);
    return results.back();
  }
  std::string LastCode() const { return relay.Mails().back().Code(); }

  // The order of these members matters: the world is built with the relay's certificate file, and
  // the client and its recording come from the world.
  MailRelay relay;
  TestWorld world{{.caFile = relay.CaFile()}};
  TestClient& ali = world.Join("Ali");
  const std::deque<Result>& results = ali.Record(TargetEmailResultRpc);
  const Result expired{AskForCode, false, "Kodun süresi doldu. Yeni kod iste."};
};

TEST_F(EmailChanging, ACodeToTheOldAddressOutlastsBadNewOnes) {
  world.Account("Veli").email = "veli@example.com";
  EXPECT_EQ(Request(),
            Result(EnterCode, true, "Kod al***@example.com adresine gönderildi (spam klasörüne de bak)."));
  // 10 of the 60 seconds have passed, which leaves 50. The step stays at EnterCode because the
  // first code is still good.
  world.Skip(10s);
  EXPECT_EQ(Request(), Result(EnterCode, true, "Kod zaten gönderildi. Yeni kod için 50 sn bekle."));

  const std::string code = LastCode();
  // Three refusals for the address leave the same code usable, and none of them counts as a wrong
  // guess. Addresses are compared without regard to case.
  EXPECT_EQ(Confirm(code, "yeni"), Result(EnterCode, false, "Geçerli bir e-posta adresi gir."));
  EXPECT_EQ(Confirm(code, "ALI@example.com"), Result(EnterCode, false, "Bu zaten kayıtlı adresin."));
  EXPECT_EQ(Confirm(code, "Veli@example.com"),
            Result(EnterCode, false, "Bu e-posta başka bir hesapta kayıtlı."));
  // Spaces around the code and the address are dropped, while the capital Y is kept in what is
  // stored.
  EXPECT_EQ(Confirm(" " + code, " Yeni@example.com"), Result(Closed, true, "E-posta adresin değiştirildi."));
  EXPECT_EQ(world.SavedAccount(ali.Id()).email, "Yeni@example.com");
  EXPECT_EQ(*ali.Ship().emailMasked, "Ye***@example.com");
  // A code works once; after the change even the right one counts as expired.
  EXPECT_EQ(Confirm(code, "baska@example.com"), expired);

  // The notice of the change goes to the old address and names the new one only in masked form.
  DeliverMail();
  EXPECT_EQ(relay.Mails().back().to, "ali@example.com");
  EXPECT_THAT(relay.Mails().back().body, testing::HasSubstr("Ye***@example.com olarak değiştirildi"));
}

TEST_F(EmailChanging, GuessingBurnsTheCodeButNotTheWait) {
  Request();
  // Five guesses are allowed and an empty code uses one up: four answers count down from 4 to 1,
  // and the fifth burns the code.
  for (const int left : {4, 3, 2, 1}) {
    EXPECT_EQ(Confirm(""), Result(EnterCode, false, fmt::format("Kod yanlış. Kalan deneme: {}", left)));
  }
  EXPECT_EQ(Confirm("yanlis"), Result(AskForCode, false, "Çok fazla yanlış deneme. Yeni kod iste."));
  EXPECT_EQ(Confirm(LastCode()), expired);
  EXPECT_EQ(Confirm(""), expired);
  // No time has passed, so the whole 60 seconds remain. The step is AskForCode here, unlike for a
  // repeated request with a live code, because there is nothing left to enter.
  EXPECT_EQ(Request(), Result(AskForCode, false, "Yeni kod için 60 sn bekle."));
  EXPECT_EQ(relay.Mails().size(), 1u);

  world.Skip(60s);
  Request();
  // One second past ten minutes, the right code is no longer accepted.
  world.Skip(601s);
  EXPECT_EQ(Confirm(LastCode()), expired);
}

TEST_F(EmailChanging, WhatCannotBeMailedLeavesNoCodeAndNoWait) {
  world.Account("Ali").email = MailRelay::UnknownRecipient;
  EXPECT_EQ(Request(), Result(AskForCode, false, "Kod gönderilemedi, biraz sonra tekrar dene."));
  // No time is skipped between the requests, so an answer about the settings instead of a wait
  // shows that the failed mail started none. The changed file is picked up while the server runs.
  world.dir.Write("mail_settings.json", "{}");
  EXPECT_EQ(Request(), Result(AskForCode, false, "E-posta gönderimi şu an çalışmıyor. Yöneticiye başvur."));
  // Had a code been kept, this would be answered as a wrong guess with tries left.
  EXPECT_EQ(Confirm("123456"), expired);
  world.Account("Ali").email = "";
  EXPECT_EQ(Request(), Result(Closed, false, "Hesabında e-posta yok. Yöneticiye başvur."));
}

}  // namespace
}  // namespace saltmere

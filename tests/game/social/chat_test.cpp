/*
 * Drives a whole test server through its clients' commands and judges chat, moderation, reports,
 * announcements and the notice board by what comes back: recorded remote calls, toasts and saved
 * files. A recording has to begin before the command whose answer it should hold, and the tests
 * move time themselves with Skip, Step and Run to get past throttles, bans and expiry. Ali and
 * Veli join first, which is why the tests can write their account ids as 1 and 2.
 */
#include <gmock/gmock.h>

#include "game/account/account_store.h"
#include "game/admin/protocol.h"
#include "game/ship/ship_events.h"
#include "game/social/chat_services.h"
#include "game/social/protocol.h"
#include "platform/core/text.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Heard = std::deque<std::tuple<DeliveredLine>>;

// A recorded call is a tuple of its arguments, here a single line, so the binding unpacks one
// element. The texts keep the order of arrival.
std::vector<std::string> TextsOf(const Heard& heard) {
  std::vector<std::string> texts;
  for (const auto& [line] : heard) texts.push_back(line.text);
  return texts;
}

// Parses the first argument of the newest call. With nothing recorded, size() - 1 wraps to a huge
// index and at() throws, so a missing message fails the test instead of reading outside the
// record.
template <class T, class Arrivals>
T LastJson(const Arrivals& arrivals) {
  return ParseJson<T>(std::get<JsonText>(arrivals.at(arrivals.size() - 1)).text).value();
}

// Counts repeats, not bytes: Times("ş", 199) is 398 bytes of UTF-8 but 199 UTF-16 units, and the
// limits tested here are in units.
std::string Times(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

class ChatTest : public testing::Test {
 protected:
  // Looked up at each call and not kept in a member, because tests use it on both sides of a
  // restart.
  ChatStore& Store() { return world.Server().ChatRules().store; }

  // The two seconds come before the line so that it is not refused as following the last one too
  // soon. A test about haste sends CmdChatSay itself.
  void Say(TestClient& who, const std::string& text) {
    world.Skip(2s);
    who.Send(CmdChatSay, text);
  }
  void Whisper(TestClient& who, const std::string& to, const std::string& text) {
    world.Skip(2s);
    who.Send(CmdChatPrivate, to, text);
  }
  // Waits as Say does, since reports are throttled too. The reason is fixed, so a test about
  // reasons has to send CmdReport itself.
  void Report(TestClient& who, const std::string& name, const std::string& quote, int id = 0) {
    world.Skip(2s);
    who.Send(CmdReport, name, id, "küfür", quote, "");
  }
  // The recording starts between Connect and Run, so it also holds what the server sends while the
  // player is joining. After Run it would miss exactly those calls.
  template <class... Args>
  const auto& Welcomed(const std::string& name, const Call<Args...>& call) {
    world.Account(name);
    const auto& arrivals = world.Connect(name).Record(call);
    world.Run(0.3s);
    return arrivals;
  }

  // Must stay the first member: the clients below are initialised from it, in the order they are
  // declared, and that order also settles their ids.
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  TestClient& veli = world.Join("Veli");
  TestClient& admin = world.JoinAdmin();
};

TEST_F(ChatTest, PublicLinesCrossMapsAndOnlyModeratorsLearnTheIds) {
  Place(veli.OnServer(), 3);
  const Heard& byVeli = veli.Record(TargetChatRpc);
  const Heard& byAdmin = admin.Record(TargetChatRpc);
  Say(ali, " mer\nhaba ");

  ASSERT_THAT(TextsOf(byVeli), ElementsAre("mer haba"));
  EXPECT_EQ(std::get<0>(byVeli[0]).from, "Ali");
  EXPECT_EQ(std::get<0>(byVeli[0]).time, "01.03 15:00");
  // Veli gets 0 in place of the speaker's id, while the administrator's copy of the same line
  // carries the real one.
  EXPECT_EQ(std::get<0>(byVeli[0]).fromId, 0);
  EXPECT_EQ(std::get<0>(byAdmin.at(0)).fromId, 1);

  // The parrot takes two units, so 199 + 2 is one over the limit of 200. It is dropped whole, as
  // keeping one unit would leave half a character.
  Say(ali, Times("ş", 199) + "🦜");
  EXPECT_EQ(TextsOf(byVeli).back(), Times("ş", 199));
}

TEST_F(ChatTest, ALineArrivesWithoutInvisibleControlsAndWithItsEmojiWhole) {
  const Heard& byVeli = veli.Record(TargetChatRpc);
  // Direction overrides and isolates, a zero-width space, line separators, terminal controls and a
  // byte order mark. Each is tried inside the word and at its end, and each vanishes without
  // leaving a space, even those that break lines.
  const char* controls[] = {"\u202E", "\u202A", "\u2067", "\u200B", "\u2028", "\u2029",
                            "\u0085", "\u009B", "\v",     "\x1B",   "\x7F",   "\uFEFF"};
  for (const char* control : controls) {
    Say(ali, std::string("sel") + control + "am" + control);
    EXPECT_EQ(TextsOf(byVeli).back(), "selam") << testing::PrintToString(control);
  }
  Say(ali, "sel\tam");
  EXPECT_EQ(TextsOf(byVeli).back(), "sel am") << "a tab parts words, as a line break does";
  // The count is compared because back() would still show the previous line if nothing new
  // arrived.
  const size_t heard = byVeli.size();
  Say(ali, "\u202E\u200B \x1B");
  EXPECT_EQ(byVeli.size(), heard) << "nothing visible is left, as of a blank line";

  // Skin tone, joiners, variation selectors, a keycap and a subdivision flag's tags.
  const std::string emoji =
      "🦜👍🏽 👨‍👩‍👧 🏳️‍🌈 1️⃣ 🏴󠁧󠁢󠁳󠁣󠁴󠁿 سلام\u200Fدنیا می\u200Cخواهم";
  Say(ali, emoji);
  EXPECT_EQ(TextsOf(byVeli).back(), emoji);
  // Private lines go through the same stripping as public ones, and it spares the emoji here too.
  Whisper(ali, "Veli", "gizli\u202E" + emoji);
  EXPECT_EQ(TextsOf(byVeli).back(), "gizli" + emoji);

  // A letter keeps at most four combining marks, and the count starts again at the next letter.
  // The limit is applied before the cut: these are 1 + 200 + 3 = 204 units, and cutting first
  // would have lost the final letter.
  Say(ali, "Z" + Times("\u0301", 200) + "e\u0300\u0323");
  EXPECT_EQ(TextsOf(byVeli).back(), "Z" + Times("\u0301", 4) + "e\u0300\u0323");
  // Here 1 + 30 * 6 = 181 units stay under the cut, so just the mark limit is at work: the first
  // four accents stay, the other 116 go, and all 60 joiners and direction marks remain.
  Say(ali, "a" + Times(Times("\u0301", 4) + "\u200D\u200F", 30));
  EXPECT_EQ(TextsOf(byVeli).back(), "a" + Times("\u0301", 4) + Times("\u200D\u200F", 30))
      << "a joiner or a mark of direction begins no new stack";
  Say(ali, Times("ş", 199) + Times("\u200B", 10) + "x");
  EXPECT_EQ(TextsOf(byVeli).back(), Times("ş", 199) + "x") << "stripped before it is cut";
  // The store keeps the cleaned text, so later joiners read the same line as those who were
  // present.
  EXPECT_EQ(Store().WelcomePublic(50).back().text, Times("ş", 199) + "x");
}

TEST_F(ChatTest, LinesAnnouncementsAndReasonsAreKeptToTheirFirst200UnitsOnceTrimmed) {
  const auto& byVeli = veli.Record(TargetChatRpc);
  const std::string longest = Times("ğ", MaxChatLength);
  // Three ways past the limit: blanks around exactly 200 units, 216 units and 300 units. The first
  // loses nothing but its blanks, which shows that trimming comes before the cut.
  for (const std::string& typed :
       {"\n  " + longest + "  ", longest + Times("ş", 16), longest + Times("x", 100)}) {
    Say(ali, typed);
    EXPECT_EQ(TextsOf(byVeli).back(), longest);
    Whisper(ali, "Veli", typed);
    EXPECT_EQ(TextsOf(byVeli).back(), longest);
  }
  // An overlong line is shortened silently; the writer is not told.
  EXPECT_EQ(ali.LastToast(), "");

  const auto& announced = veli.Record(TargetAnnounceRpc);
  admin.Send(CmdAdminAnnounce, longest + "x", 60);
  EXPECT_EQ(std::get<0>(announced.back()), longest);
  admin.Send(CmdAdminChatAnnounce, longest + "x", "ADMIN", 0, 0);
  EXPECT_EQ(TextsOf(byVeli).back(), longest);
  const auto& reports = admin.Record(TargetNewReport);
  // The wait that Report would have given, as the command is sent directly here to choose the
  // reason.
  world.Skip(2s);
  veli.Send(CmdReport, "Ali", 0, longest + "x", "", "");
  EXPECT_EQ(LastJson<ChatReport>(reports).reason, longest);
}

TEST_F(ChatTest, AJoinerGetsTheNewestPublicLinesUntilTheChatIsCleared) {
  // Asks for one line, but the toast below confirms five: the setting is raised to its minimum.
  admin.Send(CmdAdminChatSettings, 1, false);
  for (int i = 1; i <= 7; ++i) Say(ali, std::to_string(i));
  EXPECT_TRUE(admin.HasToast("Sohbet ayarı kaydedildi: son 5 mesaj, sohbet açık."));
  // Sent last, so it would be among the newest five if private lines counted as public.
  Whisper(ali, "Veli", "gizli");
  EXPECT_THAT(TextsOf(Welcomed("Can", TargetChatRpc)), ElementsAre("3", "4", "5", "6", "7"));

  // From an ordinary player the command changes nothing, so five lines are still there for the
  // administrator to clear.
  ali.Send(CmdAdminChatClear);
  EXPECT_THAT(Store().WelcomePublic(5), testing::SizeIs(5));
  admin.Send(CmdAdminChatClear);
  EXPECT_THAT(Welcomed("Cem", TargetChatRpc), IsEmpty());
}

TEST_F(ChatTest, APrivateLineReachesTwoPlayersAndTheFile) {
  const Heard& byAli = ali.Record(TargetChatRpc);
  const Heard& byVeli = veli.Record(TargetChatRpc);
  const Heard& byAdmin = admin.Record(TargetChatRpc);
  // The receiver's name matches in any case, and the file below records the account's own
  // spelling, Veli. The sender gets a copy as well.
  Whisper(ali, "vELi", "selam");
  Whisper(ali, "Ali", "kendime");
  // The notice repeats just the first 32 units of the unknown name, so a huge argument does not
  // come back as a huge toast.
  Whisper(ali, Times("x", 60'000), "kimse");

  EXPECT_THAT(TextsOf(byAli), ElementsAre("selam"));
  EXPECT_THAT(TextsOf(byVeli), ElementsAre("selam"));
  EXPECT_THAT(byAdmin, IsEmpty());
  EXPECT_EQ(ali.LastToast(), Times("x", 32) + " şu an oyunda değil.");
  EXPECT_EQ(
      world.dir.Read("chat/private.json"),
      R"({"items":[{"from":"Ali","fromId":1,"to":"Veli","toId":2,"text":"selam","time":"01.03 15:00","kind":1,)"
      R"("tag":"","tagFleet":0,"nameColor":0,"textColor":0,"uid":1,"lang":""}]})");
}

// The receiver comes from the name index and the ship of its id, so no ship's name is compared, however
// many are at sea: a ship that calls itself by a name that no account has does not answer to it, and
// still answers to its account's.
TEST_F(ChatTest, APrivateLineFindsItsReceiverByTheIndexAndNotAmongTheShips) {
  constexpr int Crowd = 1000;
  std::vector<TestClient*> crowd;
  for (int i = 0; i < Crowd; ++i) {
    const std::string name = fmt::format("Tayfa{}", i);
    world.Account(name);
    crowd.push_back(&world.Connect(name));
  }
  ASSERT_TRUE(world.RunUntil([&] { return std::ranges::all_of(crowd, &TestClient::InGame); }));
  // Changes the ship's name alone. The account is still called Veli, which is what the last
  // whisper relies on.
  veli.OnServer().playerName = "Hayalet";
  const Heard& byVeli = veli.Record(TargetChatRpc);

  Whisper(ali, Times("x", 65'534), "kimse");
  EXPECT_EQ(ali.LastToast(), Times("x", 32) + " şu an oyunda değil.");
  Whisper(ali, "Hayalet", "kimse");
  EXPECT_EQ(ali.LastToast(), "Hayalet şu an oyunda değil.");
  EXPECT_THAT(byVeli, IsEmpty());

  Whisper(ali, "veli", "sen misin");
  EXPECT_THAT(TextsOf(byVeli), ElementsAre("sen misin"));
}

TEST_F(ChatTest, RefusesTheHastyTheClosedOutTheKickedAndTheBanned) {
  const Heard& heard = veli.Record(TargetChatRpc);
  Say(ali, "bir");
  world.Skip(0.5s);
  ali.Send(CmdChatSay, "erken");
  EXPECT_EQ(ali.LastToast(), "Biraz yavaş yaz!");
  // Half a second was too soon, but 0.7 seconds after "bir" is enough. The refused attempt does
  // not start the wait again, or 0.2 seconds would be refused too.
  world.Skip(0.2s);
  ali.Send(CmdChatSay, "iki");

  // Closing and reopening are announced in public chat, which is why both notices are among the
  // lines Veli heard. The administrator can still write in between.
  admin.Send(CmdAdminChatSettings, 50, true);
  Say(ali, "kapalıyken");
  EXPECT_EQ(ali.LastToast(), "Sohbet yönetici tarafından geçici olarak kapatıldı.");
  Say(admin, "yönetici");
  admin.Send(CmdAdminChatSettings, 50, false);

  admin.Send(CmdChatMute, 1);
  Say(ali, "atılmışken");
  EXPECT_EQ(ali.LastToast(), MutedNotice);
  // Leaving ends the mute: the same account writes again after rejoining.
  ali.Leave();
  TestClient& back = world.Join("Ali");
  Say(back, "döndüm");

  // The length asked for is cut to one year, from 01.03.2026 15:00 to 01.03.2027 15:00. This ban
  // covers private lines as well.
  admin.Send(CmdChatBan, 1, 10'000);
  Whisper(back, "Veli", "yasaklıyken");
  EXPECT_EQ(back.LastToast(), "Sohbet yasağın var: 01.03.2027 15:00 tarihine kadar yazamazsın.");
  admin.Send(CmdUnban, 1);
  Say(back, "serbest");

  EXPECT_THAT(TextsOf(heard), ElementsAre("bir", "iki", "Sohbet yönetici tarafından geçici olarak kapatıldı.",
                                          "yönetici", "Sohbet yeniden açıldı.", "döndüm", "serbest"));
}

TEST_F(ChatTest, ABanDisconnectsEvenWhenTheModeratorHasLeft) {
  // A length of 0 is raised to the shortest ban, one hour from the world's 15:00.
  admin.Send(CmdBan, 1, 0);
  EXPECT_EQ(ali.LastToast(), "Hesabın 01.03.2026 16:00 tarihine kadar banlandı.");
  EXPECT_EQ(world.SavedAccount(1).banBy, "ADMIN");
  admin.Leave();
  // The player stays connected for a while after the toast: still there at 1.3 seconds, gone by
  // 1.6, with the administrator already away.
  world.Run(1.3s);
  EXPECT_TRUE(ali.InGame());
  world.Run(0.3s);
  EXPECT_FALSE(ali.InGame());

  TestClient& again = world.Connect("Ali");
  world.Run(0.3s);
  EXPECT_EQ(again.login.LastError, "Hesabın 01.03.2026 16:00 tarihine kadar banlı.");
}

TEST_F(ChatTest, ASubAdministratorCannotTouchPeersNorReadTheAdministrator) {
  TestClient& helper = world.JoinSubAdmin("Lostromo");
  const int peer = world.JoinSubAdmin("Serdumen").Id();
  for (const int id : {peer, AccountStore::AdminId}) {
    // Emptied for each target, so that exactly three refusals must follow, one for each command.
    helper.toasts.clear();
    helper.Send(CmdBan, id, 1);
    helper.Send(CmdChatBan, id, 1);
    helper.Send(CmdChatMute, id);
    EXPECT_EQ(helper.toasts, std::vector<std::string>(3, "Bu hesaba işlem yapamazsın."));
  }

  // Gives the administrator a conversation to hide; without it the empty results below would prove
  // nothing.
  Whisper(admin, "Ali", "gizli");
  const auto& partners = helper.Record(TargetPmPartners);
  const auto& conversations = helper.Record(TargetPmConversation);
  helper.Send(CmdAdminPmPartners, AccountStore::AdminId);
  helper.Send(CmdAdminPmConversation, AccountStore::AdminId, 1);
  // Both orders of the ids are tried, as the administrator may be named on either side.
  helper.Send(CmdAdminPmConversation, 1, AccountStore::AdminId);
  EXPECT_THAT(partners, IsEmpty());
  EXPECT_THAT(conversations, IsEmpty());
  // Ali may be read, so an answer does come, but his only partner, the administrator, is left out
  // of it.
  helper.Send(CmdAdminPmPartners, 1);
  EXPECT_THAT(LastJson<PartnerList>(partners).items, IsEmpty());
}

TEST_F(ChatTest, AReportCarriesTheQuotedLineAmongItsNeighbours) {
  const auto& reports = admin.Record(TargetNewReport);
  const auto& leaked = ali.Record(TargetNewReport);
  for (int i = 0; i < 10; ++i) Say(ali, std::to_string(i));
  // The name decides and not the id sent with it: "ali" with the administrator's id still reports
  // account 1.
  Report(veli, "ali", "6", AccountStore::AdminId);
  EXPECT_EQ(veli.LastToast(), "Şikayetin iletildi. Teşekkürler!");
  const auto report = LastJson<ChatReport>(reports);
  EXPECT_EQ(report.targetId, 1);
  // Eight lines around "6": the five before it, itself and the two after it, so "1" to "8" out of
  // "0" to "9".
  ASSERT_EQ(report.context.size(), 8u);
  EXPECT_EQ(report.context.front().text, "1");
  EXPECT_EQ(report.context.back().text, "8");
  // Sent without the wait in Report, to run into the throttle.
  veli.Send(CmdReport, "Ali", 0, "yine", "", "");
  EXPECT_EQ(veli.LastToast(), "Biraz bekle.");

  Whisper(ali, "ADMIN", "başkasına");
  Whisper(ali, "Veli", "sana");
  Report(veli, "Ali", "sana");
  EXPECT_EQ(LastJson<ChatReport>(reports).quoteKind, KindPrivate);
  // Veli was no party to that line, so the report arrives but its quote is emptied. Otherwise a
  // report could confirm what others wrote in private.
  Report(veli, "Ali", "başkasına");
  EXPECT_EQ(LastJson<ChatReport>(reports).quote, "");
  Report(veli, "Yok", "");
  EXPECT_EQ(veli.LastToast(), "Oyuncu bulunamadı.");
  EXPECT_THAT(leaked, IsEmpty());
}

// A public line is the target's by its id, or by a name that a reader takes for the target's, however its
// letters were written; a name that only begins so is another's.
TEST_F(ChatTest, AReportQuotesALineSaidUnderALookAlikeOfTheTargetsName) {
  TestClient& can = world.Join("Can");
  const auto& reports = admin.Record(TargetNewReport);
  // The line carries Veli's id, so it can be matched to Ali by the name alone. Full-width letters
  // and the dotted capital both read as "Ali".
  veli.OnServer().playerName = "ＡＬİ";
  Say(veli, "yağma");
  veli.OnServer().playerName = "Alim";
  Say(veli, "başka");

  Report(can, "Ali", "yağma");
  EXPECT_EQ(LastJson<ChatReport>(reports).targetId, 1);
  EXPECT_EQ(LastJson<ChatReport>(reports).quote, "yağma");
  Report(can, "Ali", "başka");
  EXPECT_EQ(LastJson<ChatReport>(reports).quote, "");
}

TEST_F(ChatTest, WhatASubAdministratorDeletesTheAdministratorStillSees) {
  TestClient& helper = world.JoinSubAdmin("Lostromo");
  const auto& helpersList = helper.Record(TargetReports);
  const auto& adminsList = admin.Record(TargetReports);
  Report(veli, "Ali", "");
  Moderation& moderation = world.Server().ChatRules().moderation;

  // Deleting has two stages: the helper's marks the report and hides it from helpers, and the
  // administrator's then removes it from the administrator's list too.
  moderation.HandleReport(helper.OnServer(), 1, true);
  world.Step();
  EXPECT_THAT(LastJson<ReportsMsg>(helpersList).items, IsEmpty());
  EXPECT_EQ(LastJson<ReportsMsg>(adminsList).items.at(0).deletedBy, "Lostromo");
  moderation.HandleReport(admin.OnServer(), 1, true);
  world.Step();
  EXPECT_THAT(LastJson<ReportsMsg>(adminsList).items, IsEmpty());
}

// Kept from before chat dropped them, a line's invisible controls do not come back with it.
TEST_F(ChatTest, APrivateLineKeptWithInvisibleControlsIsSentAgainWithout) {
  // Put into the store directly, as no line sent through the chat command would keep these
  // characters.
  Store().AddPrivate({.from = "Ali", .fromId = 1, .to = "Veli", .toId = 2, .text = "sel\u202Eam\u200B"});
  world.Restart();
  EXPECT_EQ(Store().Between(1, 2).items.at(0).text, "selam");
}

TEST_F(ChatTest, FullStoresReachTheirReadersAcrossARestart) {
  const ChatLine line{.from = "Ali", .fromId = 1, .to = "Veli", .toId = 2, .text = Times("ğ", MaxChatLength)};
  // More than one answer holds: the conversation read below is cut to 300 lines, while the partner
  // list still counts all 350.
  for (int i = 0; i < 350; ++i) Store().AddPrivate(line);
  Store().AddPrivate({.from = "Can", .fromId = 3, .to = "Ali", .toId = 1, .text = "son"});
  for (int i = 0; i < 501; ++i)
    Store().AddReport({.reason = line.text}, ChatStore::Quote{line, std::vector(8, line)});
  world.Restart();

  const auto reports = LastJson<ReportsMsg>(Welcomed("ADMIN", TargetReports)).items;
  ASSERT_EQ(reports.size(), 500u);
  // Of 501 reports the oldest, id 1, has made room. Just the newest 40, at indexes 460 to 499, are
  // sent with their context.
  EXPECT_EQ(reports.front().id, 2);
  EXPECT_THAT(reports[459].context, IsEmpty());
  EXPECT_EQ(reports[460].context.size(), 8u);

  TestClient& helper = world.JoinSubAdmin("Lostromo");
  const auto& partners = helper.Record(TargetPmPartners);
  const auto& conversations = helper.Record(TargetPmConversation);
  helper.Send(CmdAdminPmPartners, 1);
  helper.Send(CmdAdminPmConversation, 1, 2);
  // Can wrote last and so comes first, although Veli has far more lines.
  EXPECT_EQ(LastJson<PartnerList>(partners).items.at(0).name, "Can");
  EXPECT_EQ(LastJson<PartnerList>(partners).items.at(1).count, 350);
  EXPECT_EQ(LastJson<Conversation>(conversations).items.size(), 300u);
}

TEST_F(ChatTest, LinesAndReportsFollowAnIdAndNeverPassToItsNextOwner) {
  Whisper(ali, "Veli", "selam");
  Report(veli, "Ali", "selam");
  Store().Muted.insert(1);
  world.Context().events.accountRekeyed(1, 77);
  EXPECT_THAT(Store().Muted, ElementsAre(77));
  // One step has to be enough to save the change, since the world is then crashed and the checks
  // read what was loaded again.
  world.Step();
  world.CrashAndRestart();
  EXPECT_EQ(Store().Between(77, 2).items.size(), 1u);
  EXPECT_EQ(Store().Reports().at(0).context.at(0).fromId, 77);

  world.Context().events.accountDeleted(77);
  world.Step();
  world.CrashAndRestart();
  EXPECT_THAT(Store().PartnersOf(77).items, IsEmpty());
  // The report outlives the account: its target id becomes 0, so a later owner of 77 does not
  // inherit it, and the name stays for the reader.
  EXPECT_EQ(Store().Reports().at(0).targetId, 0);
  EXPECT_EQ(Store().Reports().at(0).targetName, "Ali");
}

TEST_F(ChatTest, AFailedWriteIsTriedAgainWithoutAFurtherChange) {
  world.dir.BlockSaves("chat/private.json");
  Whisper(ali, "Veli", "selam");
  world.Step();
  EXPECT_TRUE(world.log.Has("Saltmere: kayit yazilamadi, bekleyen 1 dosya (chat/private.json): "));
  world.dir.UnblockSaves("chat/private.json");
  // Nothing new is said in these six seconds, so the text can reach the file only by a retry of
  // the failed write.
  world.Run(6s);
  EXPECT_TRUE(Contains(world.dir.Read("chat/private.json"), "selam"));
}

TEST_F(ChatTest, AJoinerGetsWhatIsLeftOfTheScreenAnnouncement) {
  world.Server().ChatRules().announcement.Announce("Bakım", 20);
  world.Skip(15s);
  const auto [text, seconds] = Welcomed("Can", TargetAnnounceRpc).at(0);
  EXPECT_EQ(text, "Bakım");
  // 20 - 15 leaves 5 seconds, and the tolerance is the 0.3 seconds that Welcomed runs. With those
  // and 5 more skipped, 20.3 have passed and Cem gets nothing.
  EXPECT_NEAR(seconds, 5, 0.3);
  world.Skip(5s);
  EXPECT_THAT(Welcomed("Cem", TargetAnnounceRpc), IsEmpty());
}

TEST_F(ChatTest, AnOversizeBoardIsBroughtWithinItsLimitsAndKept) {
  const auto& boards = ali.Record(TargetNoticeBoardRpc);
  NoticeBoard draft{.title = "   ", .by = "Başkası"};
  // Every value here is outside its limits. A text of 999 + 2 units would split the parrot at
  // 1000, so 999 are kept; 45 lines become 40, and the numbers are corrected to those expected at
  // the end.
  draft.lines.assign(45, {.text = Times("ş", 999) + "🦜", .size = 44, .style = 9, .font = -3, .align = 7});
  // An ordinary player's attempt, which must not be published: the single board counted below is
  // the administrator's.
  ali.Send(CmdAdminNoticePublish, {ToJson(NoticeBoard{})});
  admin.Send(CmdAdminNoticePublish, {ToJson(draft)});
  EXPECT_EQ(admin.LastToast(), "Duyuru panosu yayınlandı.");

  // 119'999 blanks and two braces make 120'001 characters of valid JSON, refused for length alone.
  // "null" is valid JSON too, but holds no board.
  for (const auto& [text, toast] : {std::pair{Times(" ", 119'999) + "{}", "Duyuru çok uzun."},
                                    {"{", "Duyuru okunamadı."},
                                    {"null", "Duyuru okunamadı."}}) {
    admin.Send(CmdAdminNoticePublish, {text});
    EXPECT_EQ(admin.LastToast(), toast);
  }
  EXPECT_EQ(boards.size(), 1u);

  world.Restart();
  const auto board = LastJson<NoticeBoard>(Welcomed("Ali", TargetNoticeBoardRpc));
  // A blank title gets the default one, and the author is the account that published, whatever
  // name the draft gave.
  EXPECT_EQ(board.title, "Duyurular");
  EXPECT_EQ(board.by, "ADMIN");
  EXPECT_EQ(board.updated, "01.03.2026 15:00");
  EXPECT_EQ(board.lines,
            std::vector(40, NoticeLine{.text = Times("ş", 999), .size = 30, .style = 3, .align = 1}));
}

}  // namespace
}  // namespace saltmere

/*
 * Sends staff commands through a test world and checks the answer together with what it claims:
 * the ship at sea, the account file and the stores that refer to a player by id. Ali has id 1 and
 * the ADMIN 999. Edits follow the panel's path: load the account, change a copy, then send both
 * the edited and the loaded state, so the server can tell the administrator's changes from the
 * player's. Two tests call MergeAccount, the step that compares the two states, directly. Restarts
 * are used where only the disk's content should count.
 */
#include <optional>
#include <set>

#include "admin_desk.h"
#include "game/account/account_store.h"
#include "game/account/bot_watch.h"
#include "game/admin/account_merge.h"
#include "game/admin/player_rows.h"
#include "game/data/market_db.h"
#include "game/data/ship_design_db.h"
#include "game/ship/account_binding.h"
#include "game/social/chat_services.h"
#include "game/social/protocol.h"
#include "game/trade/protocol.h"
#include "game/trade/trade_services.h"
#include "support/game/fleet_scene.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* NotForSubAdmins = "! Yardımcı admin ADMIN hesabını düzenleyemez.";
// Only the beginning of the answer, so it is compared with StartsWith.
constexpr const char* NotStored = "! Değişiklik uygulandı ama diske kaydedilemedi";

struct AdminAccounts : AdminDesk {
  // Loads the account, and applies the edit after whatever `meanwhile` does.
  std::string Edit(
      int id, const std::function<void(PlayerAccount&)>& edit,
      const std::function<void()>& meanwhile = [] {}) {
    admin.Send(CmdAdminLoad, id);
    PlayerAccount loaded = Shown();
    // Done before the copy is made, so the two states differ only by what the edit changes.
    NormalizeForEditing(loaded);
    PlayerAccount edited = loaded;
    edit(edited);
    // The panel's copy is already taken here, so whatever this does to the live account is news to
    // the editor.
    meanwhile();
    return Ask(admin, CmdAdminApply, {ToJson(edited)}, {ToJson(loaded)});
  }

  // Gives ali something in every store. Veli bids on his stall.
  void Entangle(TestClient& veli) {
    MakeFleet(world, "KRT", "Kurtlar", {"ali", "veli"});
    ShipCombat& ship = ali.OnServer();
    // Enough to cover the bid of 5000 further down.
    ship.gold = ship.coral = 1'000'000;
    ship.cannonDepot.Set(CannonDB::KingCannon, 1);
    ship.stock.Set(StockBloodMojo, 3);
    veli.OnServer().gems = 100;
    ali.Send(CmdMuzayedeListCannon, CannonDB::KingCannon, 1, 5);
    // Veli has 100 gems and puts up 40; the deletion test looks for them to come back.
    veli.Send(CmdMuzayedeBid, Trade().muzayede.ListingsOf(1).at(0).id, 40);
    // The lots depend on the hour, so the id is taken from the current hour's list.
    ali.Send(CmdAuctionBid, 0, AuctionDB::LotsFor(world.time.UtcNow() / TicksPerHour)[0], 5000);
    ali.Send(CmdLuckRitual, 3);
    ali.Send(CmdChatPrivate, "veli", "selam");
    veli.Send(CmdReport, "ali", 0, "küfür", "", "");
    // The mute is not among the things HeldBy names; the tests look at the Muted list for it.
    admin.Send(CmdChatMute, 1);
    world.Context().botWatch.Flag(1, "ali", BotWatch::CodeFlood, "komut seli");
    // Had one of these steps failed, a later check that nothing is left would pass without proving
    // anything.
    ASSERT_EQ(HeldBy(1), Everything);
  }

  // Names the stores that still know the id, in the fixed order that Everything spells out. A
  // store added here needs its word there and a step in Entangle.
  std::string HeldBy(int id) {
    const ChatStore& chat = world.Server().ChatRules().store;
    // The quote in front and the comma behind keep the search exact: id 1 matches neither 12 nor a
    // key such as targetId.
    const std::string entry = fmt::format("\"id\":{},", id);
    std::string held;
    if (world.Server().FleetRules().store.FleetOf(id)) held += "fleet ";
    if (!Trade().muzayede.ListingsOf(id).empty()) held += "stall ";
    // A view also holds what everyone sees, so only a difference from the view of an uninvolved id
    // shows a bid of one's own. The tickets are found in the same way.
    if (ToJson(Trade().auction.ViewFor(id)) != ToJson(Trade().auction.ViewFor(Stranger))) held += "bid ";
    if (ToJson(Trade().lottery.ViewFor(id)) != ToJson(Trade().lottery.ViewFor(Stranger))) held += "tickets ";
    if (!chat.PartnersOf(id).items.empty()) held += "messages ";
    // Needs at least one report to exist, which holds because Entangle files one before any call.
    if (chat.Reports().at(0).targetId == id) held += "report ";
    if (world.Context().botWatch.ListJson().find(entry) != std::string::npos) held += "suspect ";
    return held;
  }

  TradeServices& Trade() { return world.Server().TradeRules(); }

  static constexpr int Stranger = 5000;
  static constexpr const char* Everything = "fleet stall bid tickets messages report suspect ";
};

TEST_F(AdminAccounts, EachCommandIsRefusedToWhoeverLacksItsRank) {
  // These are refused even to a sub-administrator; the rest of the staff commands are open to that
  // rank.
  const std::set<std::string> adminOnly{
      "CmdAdminGiveVip",         "CmdAdminChangeId",     "CmdAdminSetSubAdmin",  "CmdAdminSetEmail",
      "CmdAdminDeletePlayer",    "CmdAdminPopInfo",      "CmdAdminPopInfoQuiet", "CmdAdminSetPopulation",
      "CmdAdminResetPopulation", "CmdAdminSetPvp",       "CmdAdminLotteryDraw",  "CmdAdminEconomySave",
      "CmdAdminEconomyRefresh",  "CmdAdminSpawnAdmiral", "CmdAdminEventNpcFire", "CmdAdminEventNpcStatus"};
  // Staff commands without the CmdAdmin prefix have to be named by hand; the loop below finds the
  // others in the registry.
  std::set<std::string> staffOnly{"CmdBan", "CmdChatBan", "CmdChatMute", "CmdUnban"};
  const auto& commands = world.Context().net.Commands();
  for (const auto& [id, command] : commands) {
    if (std::string_view(command.name).starts_with("CmdAdmin")) staffOnly.insert(command.name);
  }
  // Four named by hand and 47 found by prefix. A new command changes the number, and the test
  // fails until its rank has been considered.
  EXPECT_EQ(staffOnly.size(), 51u);

  std::set<std::string> refused;
  world.Context().net.commandRefused.Connect(
      [&](NetObject&, uint32_t id) { refused.insert(commands.at(id).name); });
  const std::pair<std::string, std::set<std::string>> askers[] = {
      {"ali", staffOnly}, {"yardimci", adminOnly}, {"ADMIN", {}}};
  // The loop joins again under these same names, so the first sessions end here.
  ali.Leave();
  admin.Leave();
  world.Account("yardimci").isSubAdmin = true;
  for (const auto& [name, expected] : askers) {
    refused.clear();
    std::vector<std::string> answers;
    TestClient* asker = nullptr;
    for (const std::string& command : staffOnly) {
      // Sent without arguments, so one that is let through and wants some ends the connection.
      if (!asker || !asker->InGame()) asker = &world.Join(name);
      const std::string answer = Ask(*asker, Command<>{command.c_str(), Sender::Owner});
      // Only answers to refused commands are kept; one that was let through may complain of
      // something else.
      if (refused.contains(command) && !answer.empty()) answers.push_back(answer);
    }
    EXPECT_EQ(refused, expected) << name;
    if (name != "ADMIN") {
      // Exactly one of the refused commands explains itself, for the player and the
      // sub-administrator alike; the others are refused without a word.
      EXPECT_THAT(answers, ElementsAre("! Bu ayarı sadece ADMIN değiştirebilir."));
    }
  }
}

TEST_F(AdminAccounts, ASubAdminCannotTouchTheAdminNorGiveVip) {
  TestClient& sub = world.JoinSubAdmin("yardimci");
  const JsonText theAdmin{R"({"id":999})"};
  EXPECT_EQ(Ask(sub, CmdAdminLoad, 999), NotForSubAdmins);
  EXPECT_EQ(Ask(sub, CmdAdminApply, {R"({"id":999,"gold":1})"}, theAdmin), NotForSubAdmins);
  for (const auto& command : {CmdAdminSetHidden, CmdAdminSetFullSight, CmdAdminSetBadge})
    EXPECT_EQ(Ask(sub, command, 999, true), NotForSubAdmins);
  EXPECT_EQ(Ask(sub, CmdAdminSetApPlayer, 999, 5), NotForSubAdmins);
  EXPECT_EQ(Ask(sub, CmdAdminResetApUsed, 999), NotForSubAdmins);

  // Rank and VIP are not a sub-administrator's to change, so both are passed over and the apply
  // counts as empty.
  EXPECT_EQ(
      Ask(sub, CmdAdminApply, {R"({"id":1,"isAdmin":true,"vipUntil":9000000000000000000})"}, {R"({"id":1})"}),
      "! Değişiklik yok: hiçbir alan değiştirilmedi.");
  // The edited state names player 1 and the loaded one 999. A pair that does not match gets no
  // answer.
  EXPECT_EQ(Ask(sub, CmdAdminApply, {R"({"id":1,"gold":1})"}, theAdmin), "");
  EXPECT_FALSE(ali.Ship().IsVip() || ali.Ship().isAdmin);
}

TEST_F(AdminAccounts, AnApplyKeepsWhatThePlayerDidMeanwhile) {
  ShipCombat& ship = ali.OnServer();
  ship.ownedDesigns = 1 | 1 << ShipDesignDB::BlackPearlDesign;
  ship.designId = ShipDesignDB::BlackPearlDesign;
  // The refresh below brings this down to the maximum of the design just set, the 230'000 expected
  // later, so the design has to come first.
  ship.hp = IntMax;
  ServerRefreshStats(ship);
  const int balls = ship.Stock(HollowCannon);

  // The stock is the same in both of the panel's states, so the apply leaves it alone and the 60
  // balls stay spent. Only gold and coral count.
  EXPECT_THAT(
      Edit(
          1, [](PlayerAccount& a) { a.gold = 5000, a.coral = 77; }, [&] { ship.TrySpend(HollowCannon, 60); }),
      StartsWith("✔ ali (ID 1): 2 alan kaydedildi ve oyunda uygulandı.  [15:00:0"));
  const PlayerAccount saved = world.SavedAccount(1);
  EXPECT_EQ(std::tuple(saved.gold, saved.coral, (*saved.stock)[HollowCannon]),
            std::tuple(5000, 77, balls - 60));
  EXPECT_EQ(std::tuple(*ali.Ship().gold, *ali.Ship().hp), std::tuple(5000, 230'000));
  EXPECT_EQ(Shown().salt + Shown().passHash, "");
}

TEST_F(AdminAccounts, AnAccountThatNeverSailedKeepsItsStartAndFullHealth) {
  const int id = world.Account("yeni").id;
  // Nobody sails this account, so the answer lacks the words about the game.
  EXPECT_THAT(Edit(id, [](PlayerAccount& a) { a.gems = 9; }), HasSubstr("1 alan kaydedildi.  ["));
  const ShipCombat& ship = world.Join("yeni").Ship();
  // The first join after the edit must still hand out the starting gold, health and cannons, not
  // zeros saved by the apply.
  EXPECT_EQ(std::tuple(*ship.gems, *ship.gold, *ship.hp, ship.EquippedCannonCount()),
            std::tuple(9, MarketDB::StarterGold, 80'000, 60));
}

// An elite design that the elite points do not reach gives way to the starter; that is no change of the
// administrator's, and the answer counts only what the file now holds otherwise.
TEST_F(AdminAccounts, ADesignWrittenBackForWantOfPointsIsNotCounted) {
  constexpr int64_t Points = 1'234'567;
  constexpr int Reached = 7, BeyondReach = 10;
  // The rows rely on 1'234'567 points lying between these two thresholds, so a change to the
  // design table stops the test here.
  ASSERT_EQ(std::tuple(ShipDesignDB::Get(Reached).elitePoints, ShipDesignDB::Get(BeyondReach).elitePoints),
            std::tuple(1'000'000, 7'000'000));
  constexpr const char* Unchanged = "! Değişiklik yok: hiçbir alan değiştirilmedi.";
  // An empty design or points means that the edit leaves the field alone. In the last row the
  // points go from 1'234'567 to 0, design 7 falls back to 0, and the answer still counts one
  // field, the points.
  const struct {
    int heldDesign;
    std::optional<int> design;
    std::optional<int64_t> points;
    std::string answer;
    int endDesign;
  } edits[] = {
      {0, BeyondReach, {}, Unchanged, 0},
      {Reached, BeyondReach, {}, Unchanged, Reached},  // the ship sails on, and the file keeps it
      {0, Reached, 0, "1 alan", 0},
      {0, Reached, {}, "1 alan", Reached},
      {Reached, {}, 0, "1 alan", 0},
  };
  ShipCombat& ship = ali.OnServer();
  for (const auto& [heldDesign, design, points, answer, endDesign] : edits) {
    const std::string row = fmt::format("held {}, edited {} with {} points", heldDesign, design.value_or(-1),
                                        points.value_or(Points));
    // The rows share one ship, so each sets its points and design anew and saves them before the
    // file is read for comparison.
    ship.elitePoints = Points;
    ship.designId = heldDesign;
    ServerRefreshStats(ship);
    world.Context().ships.CaptureAndSave(ship);
    world.Step();
    const std::string file = world.dir.Read("accounts/1.json");

    const std::string said = Edit(1, [&](PlayerAccount& a) {
      if (design) a.designId = *design;
      if (points) a.elitePoints = *points;
    });
    if (answer == Unchanged) {
      EXPECT_EQ(said, Unchanged) << row;
      EXPECT_EQ(world.dir.Read("accounts/1.json"), file) << row;
    } else {
      EXPECT_THAT(said, StartsWith("✔ ali (ID 1): " + answer + " kaydedildi ve oyunda uygulandı.")) << row;
    }
    const PlayerAccount saved = world.SavedAccount(1);
    EXPECT_EQ(std::tuple(*ship.designId, saved.designId, saved.elitePoints),
              std::tuple(endDesign, endDesign, points.value_or(Points)))
        << row;
  }

  const std::string file = world.dir.Read("accounts/1.json");
  // The edit asks for 4321 and the ship holds 4321 by the time it arrives. The comparison is with
  // the live state, so nothing is left to change or to write.
  EXPECT_EQ(Edit(
                1, [](PlayerAccount& a) { a.gold = 4321; }, [&] { ship.gold = 4321; }),
            Unchanged)
      << "what the player came to hold meanwhile";
  EXPECT_EQ(world.dir.Read("accounts/1.json"), file);
}

// The record in memory of a player who is away is what the account's next save writes: an apply that changed
// nothing leaves it as it was, the design that it could not keep among it.
TEST_F(AdminAccounts, AnApplyThatChangesNothingLeavesTheRecordOfOneAwayAsItWas) {
  AccountStore& accounts = world.Context().accounts;
  PlayerAccount& veli = accounts.Create("veli", "parola123", "");
  EnsureHoldings(veli);
  veli.elitePoints = 1'234'567;
  veli.designId = 7;
  accounts.Save(veli);
  world.Step();
  const std::string file = world.dir.Read(fmt::format("accounts/{}.json", veli.id));

  // Design 10 is beyond these points, as in the test before, but here no ship is at sea and the
  // merge works on the stored record.
  EXPECT_EQ(Edit(veli.id, [](PlayerAccount& a) { a.designId = 10; }),
            "! Değişiklik yok: hiçbir alan değiştirilmedi.");
  EXPECT_EQ(accounts.GetById(veli.id)->designId, 7);
  // Saving once more writes out the whole record, so an equal file shows that no other field was
  // touched either.
  accounts.Save(veli);
  world.Step();
  EXPECT_EQ(world.dir.Read(fmt::format("accounts/{}.json", veli.id)), file);
}

TEST(AccountMerge, ClampsEachFieldAndMergesDesignsByBit) {
  const PlayerAccount loaded{.stock = std::vector<int>(), .ownedDesigns = 0b1011, .hp = 70'000};
  PlayerAccount current = loaded, edited = loaded;
  // The edit drops bit 1 and adds bit 2 (1011 to 1101), while the player gained bit 4. Only the
  // two edited bits are carried over: 11011 becomes 11101.
  current.ownedDesigns = 0b11011;
  edited.ownedDesigns = 0b1101;
  edited.maxHp = 500;
  edited.gold = -5;
  edited.pirateLevel = 9;
  // Designs, maxHp and pirateLevel count. The health falls from 70'000 to the new maximum of 1000
  // as a consequence and is not counted.
  EXPECT_EQ(MergeAccount(current, {edited, loaded}), 3) << "the gold was 0 already";
  EXPECT_EQ(std::tuple(current.ownedDesigns, current.maxHp, current.hp, current.gold, current.pirateLevel),
            std::tuple(0b11101, 1000, 1000, 0, 4));

  for (int design = 1; design < ShipDesignDB::Count; ++design) {
    current = edited = loaded;
    edited.designId = design;
    MergeAccount(current, {edited, loaded});
    // No elite points were given, so a design that asks for some gives way to 0.
    EXPECT_EQ(current.designId, ShipDesignDB::Get(design).elitePoints > 0 ? 0 : design);
  }
}

// The editor sets the end of VIP from a number of days, and fields outside the editor's are never written.
TEST(AccountMerge, ComparesVipByWholeDaysLeftAndWritesNothingElseOfTheEditorsCopy) {
  constexpr Ticks Now = 1'000 * TicksPerDay;
  // The VIP ends in two and a half days, and a day begun counts as whole, so the panel shows 3.
  const PlayerAccount loaded{.vipUntil = Now + 5 * TicksPerDay / 2, .stock = std::vector<int>()};
  const struct {
    Ticks edited;
    bool byAdmin;
    int changes;
  } vips[] = {
      {Now + 3 * TicksPerDay, true, 0},      // 3 days left, as loaded
      {Now + 3 * TicksPerDay + 1, true, 1},  // a fourth day begun
      {Now + 2 * TicksPerDay, true, 1},      // 2 days
      {Now + 7 * TicksPerDay, false, 0},     // a sub-administrator's
  };
  for (const auto& [edited, byAdmin, changes] : vips) {
    PlayerAccount current = loaded, edit = loaded;
    edit.vipUntil = edited;
    EXPECT_EQ(MergeAccount(current, {edit, loaded, byAdmin, Now}), changes) << edited - Now;
    // When the days agree, the exact end stays: two and a half days are not rounded up to three.
    EXPECT_EQ(current.vipUntil, changes ? edited : loaded.vipUntil);
  }
  PlayerAccount ended = loaded, current = loaded, edit = loaded;
  ended.vipUntil = Now - TicksPerDay;
  edit.vipUntil = 0;
  // Both ends lie behind Now and stand for 0 days left, so the VIP that still runs in the current
  // record is not taken away.
  EXPECT_EQ(MergeAccount(current, {edit, ended, true, Now}), 0) << "from a time past to none";

  edit = loaded;
  edit.username = "başka";
  edit.email = "b@example.com";
  edit.nameChangedAt = edit.banUntil = edit.chatBanUntil = Now + TicksPerDay;
  edit.isAdmin = edit.isSubAdmin = edit.hidden = edit.fullSight = edit.hideAdminBadge = true;
  edit.logbook = {"yazı"};
  edit.statNpcKills = edit.apMinutes = edit.map = 3;
  current = loaded;
  PlayerAccount untouched = loaded;
  // The baseline passes through a merge without edits, so that whatever a merge does by itself to
  // the record does not show up as a difference.
  MergeAccount(untouched, {loaded, loaded, true, Now});
  EXPECT_EQ(MergeAccount(current, {edit, loaded, true, Now}), 0);
  EXPECT_EQ(ToJson(current), ToJson(untouched));
}

TEST_F(AdminAccounts, ANewIdTakesEverythingAlong) {
  Entangle(world.Join("veli"));
  // Id 2 belongs to veli, who joined second.
  EXPECT_EQ(Ask(admin, CmdAdminChangeId, 1, 2), "! ID 2 başka bir hesapta kullanılıyor.");
  EXPECT_EQ(Ask(admin, CmdAdminChangeId, 1, 77), "✔ ali: ID 1 → 77");
  EXPECT_EQ(std::tuple(*ali.Ship().playerId, Shown().id), std::tuple(77, 77));
  EXPECT_THAT(world.Server().ChatRules().store.Muted, ElementsAre(77));

  // From here on only what reached the disk counts, in the stores as well as in the accounts.
  world.CrashAndRestart();
  EXPECT_FALSE(world.dir.Has("accounts/1.json"));
  EXPECT_EQ(HeldBy(77), Everything);
  // The freed id goes to the next new account, which would inherit anything still filed under it.
  EXPECT_EQ(world.Join("yeni").Id(), 1);
  EXPECT_EQ(HeldBy(1), "");
}

TEST_F(AdminAccounts, ADeletedPlayerLeavesNothingToTheNextOwnerOfTheId) {
  TestClient& veli = world.Join("veli");
  Entangle(veli);
  EXPECT_EQ(Ask(admin, CmdAdminDeletePlayer, 999), "! ADMIN hesabı silinemez.");
  EXPECT_EQ(Ask(admin, CmdAdminDeletePlayer, 1), "ali (ID 1) silindi. ID 1 artık boşta.");
  EXPECT_TRUE(ali.HasToast("Hesabın yönetici tarafından silindi."));
  // The 40 gems bid on the stall are back, since the stall went with its owner.
  EXPECT_EQ(veli.Ship().gems, 100);
  EXPECT_THAT(world.Server().ChatRules().store.Muted, IsEmpty());

  admin.Leave();
  // The client is still connected for a moment after the deletion, but its ship must take no more
  // orders.
  ali.Send(CmdMoveTo, ali.Ship().Position() + Vec3(20, 0, 20));
  EXPECT_FALSE(ali.OnServer().controller.IsMoving());
  world.Run(1.5s);
  EXPECT_FALSE(ali.InGame());
  EXPECT_EQ(world.Context().ships.LiveShip(1), nullptr);

  world.CrashAndRestart();
  // The leaving ship must not have written the account back.
  EXPECT_FALSE(world.dir.Has("accounts/1.json"));
  EXPECT_EQ(HeldBy(1), "");
}

// The list of every account is made once for all the staff who ask within a second, and afresh when an
// account changes its name or id or goes.
TEST_F(AdminAccounts, ThePlayerListIsSharedUntilAnAccountChangesOrASecondPasses) {
  TestClient& sub = world.JoinSubAdmin("yardimci");
  const auto& adminLists = admin.Record(TargetAdminPlayersRpc);
  const auto& subLists = sub.Record(TargetAdminPlayersRpc);
  // Reads the latest list a client received into names with their online state.
  const auto rows = [](const auto& lists) {
    std::map<std::string, bool> online;
    const PlayerRowList list = ParseJson<PlayerRowList>(std::get<0>(lists.back()).text).value();
    for (const PlayerRow& row : list.items) online[row.name] = row.online;
    return online;
  };
  admin.Send(CmdAdminPlayers);
  EXPECT_TRUE(rows(adminLists).at("ali"));

  ali.Leave();
  // The ship may stay at sea without its owner, so either case counts as gone. Without this check,
  // the old list below would prove nothing.
  ASSERT_FALSE(world.Context().ships.LiveShip(1) && world.Context().ships.LiveShip(1)->HasOwner());
  sub.Send(CmdAdminPlayers);
  // Same text to the letter: the second asker gets the list made for the first, in which ali is
  // still online.
  EXPECT_EQ(std::get<0>(subLists.back()).text, std::get<0>(adminLists.back()).text);
  EXPECT_TRUE(rows(subLists).at("ali")) << "the list of a moment ago";

  world.Run(1s);
  admin.Send(CmdAdminPlayers);
  EXPECT_FALSE(rows(adminLists).at("ali"));

  world.Join("veli");
  sub.Send(CmdAdminPlayers);
  // A new account does not renew the list, so veli is missing until something else does.
  EXPECT_FALSE(rows(subLists).contains("veli")) << "the list of a moment ago";
  EXPECT_EQ(Ask(admin, CmdAdminDeletePlayer, 1), "ali (ID 1) silindi. ID 1 artık boşta.");
  // Nobody asked for this list: the deletion sends it, made afresh, which is why veli is in it
  // too.
  EXPECT_FALSE(rows(adminLists).contains("ali")) << "the list sent after a deletion";
  EXPECT_TRUE(rows(adminLists).at("veli"));
}

TEST_F(AdminAccounts, WhatDidNotReachTheDiskIsNoSuccess) {
  // The account's new file cannot be written, neither by the change of id nor by the edit after
  // it.
  world.dir.BlockSaves("accounts/77.json");
  EXPECT_THAT(Ask(admin, CmdAdminChangeId, 1, 77), StartsWith(NotStored));
  // The old file may go only once the new one is written; otherwise the account would be on no
  // disk at all.
  EXPECT_TRUE(world.dir.Has("accounts/1.json"));
  EXPECT_THAT(Edit(77, [](PlayerAccount& a) { a.gold = 1; }), StartsWith(NotStored));
  EXPECT_EQ(ali.Ship().gold, 1);
}

TEST_F(AdminAccounts, StandingReachesTheShipAndTheFile) {
  world.Account("veli").email = "veli@example.com";
  // Zero days are raised to 1, and 5000 further down is cut to 3650.
  EXPECT_THAT(Ask(admin, CmdAdminGiveVip, 1, 0), StartsWith("✔ ali: VIP +1 gün (bitiş 02.03.2026"));
  EXPECT_THAT(Ask(admin, CmdAdminGiveVip, 1, 1), StartsWith("✔ ali: VIP +1 gün (bitiş 03.03.2026"))
      << "added to the VIP that runs";
  EXPECT_THAT(Ask(admin, CmdAdminGiveVip, 2, 5000), StartsWith("✔ veli: VIP +3650 gün"));
  const Ticks veliUntil = world.SavedAccount(2).vipUntil;
  EXPECT_THAT(Ask(admin, CmdAdminGiveVip, 2, 2), StartsWith("✔ veli: VIP +2 gün"));
  // Measured as a difference, because the time runs on between the commands.
  EXPECT_EQ(world.SavedAccount(2).vipUntil - veliUntil, 2 * TicksPerDay) << "and to one whose player is away";
  EXPECT_EQ(Ask(admin, CmdAdminGiveVip, 3, 1), "! ID 3 bulunamadı.");
  EXPECT_EQ(Ask(admin, CmdAdminSetEmail, 1, "ali"), "! Geçerli bir e-posta adresi yaz.");
  // Addresses are compared without regard to case.
  EXPECT_EQ(Ask(admin, CmdAdminSetEmail, 1, "VELI@example.com"),
            "! Bu e-posta veli (ID 2) hesabında kayıtlı.");
  // Spaces around the address are trimmed before it is checked and stored.
  EXPECT_EQ(Ask(admin, CmdAdminSetEmail, 1, " ali@example.com "), "✔ ali e-postası: ali@example.com");
  EXPECT_EQ(Ask(admin, CmdAdminSetSubAdmin, 999, true), "! ADMIN zaten tam yetkili.");
  EXPECT_EQ(Ask(admin, CmdAdminSetSubAdmin, 1, true), "✔ ali yardımcı admin yapıldı.");
  // Ali sends these himself, which works only because the line above gave him the rank.
  EXPECT_EQ(Ask(ali, CmdAdminSetHidden, 1, true), "Görünmez oldun.");
  EXPECT_EQ(Ask(ali, CmdAdminSetFullSight, 1, true), "✔ ID 1: görüş alanı açıldı (sınırsız)");
  EXPECT_EQ(Ask(ali, CmdAdminSetBadge, 1, false), "✔ ID 1: rütbe ikonu gizlendi");

  const ShipCombat& ship = ali.Ship();
  const PlayerAccount saved = world.SavedAccount(1);
  // The badge is kept the other way round in the file: adminBadge false on the ship is
  // hideAdminBadge true in the account.
  EXPECT_TRUE(ship.IsVip() && ship.isSubAdmin && ship.hidden && ship.fullSight && !ship.adminBadge);
  EXPECT_TRUE(saved.vipUntil && saved.isSubAdmin && saved.hidden && saved.fullSight && saved.hideAdminBadge);

  admin.Send(CmdAdminLoad, 2);
  admin.Send(CmdChatBan, 2, 1);
  // No second load is sent, so the ban itself must have refreshed the account on the panel.
  EXPECT_NE(Shown().chatBanUntil, 0);
}

TEST_F(AdminAccounts, TeleportingLandsBesideThePlayer) {
  Place(ali.OnServer(), 3);
  EXPECT_EQ(Ask(admin, CmdAdminTeleportTo, 999), "! Kendine ışınlanamazsın.");
  EXPECT_EQ(Ask(admin, CmdAdminTeleportTo, 5), "! ID 5 oyunda değil.");
  EXPECT_EQ(Ask(admin, CmdAdminTeleportTo, 1), "ali (ID 1) yanına ışınlandın.");
  // Six units off on the flat, not on top of the other ship.
  EXPECT_NEAR(admin.OnServer().FlatDist(ali.OnServer().Whole()), 6, 0.01);

  admin.Send(CmdAdminSetHidden, 999, true);
  // The refusal keeps a sub-administrator from finding the ADMIN who has chosen to be hidden.
  EXPECT_EQ(Ask(world.JoinSubAdmin("yardimci"), CmdAdminTeleportTo, 999), "! Bu oyuncuya ışınlanamazsın.");
}

}  // namespace
}  // namespace saltmere

/*
 * Plays the black market and the stalls through a whole test world: clients send commands, the
 * world steps, and toasts, views, live ships and saved accounts are compared. The fixtures join
 * their players as members, so these are at sea before a test body starts. Sums follow from known
 * starting balances, so a lost refund or a second payout shows as a wrong number. In the code
 * coral is what the messages call inci, and gems what they call mercan. Commands that must share a
 * frame are queued with net.Send and handled by the next Step.
 */
#include "harbour.h"
#include "platform/core/files.h"
#include "support/game/many_stalls.h"

namespace saltmere {
namespace {

using testing::ElementsAre;

constexpr int IceBreaker = CannonDB::IceBreakerCannon;
constexpr int Dutchman = ShipDesignDB::LotteryDesign;

struct BlackMarket : Harbour {
  // In the hour in which the world begins.
  static constexpr int PearlSlot = 7;
  // The opening hour's lots are 0, 1, 6, 7, 8, 12, 13, 15, so slot 7, counted from 0, holds lot
  // 15. A bid names both, because a slot may hold another lot in the next hour.
  static constexpr int PearlChest = 15;

  std::string Bid(TestClient& client, int amount) {
    return Ask(client, CmdAuctionBid, PearlSlot, PearlChest, amount);
  }

  std::vector<int> SavedLots() const {
    std::vector<int> lots;
    for (const auto& lot : File<AuctionStore::State>("auction.json").lots) lots.push_back(lot.lot);
    return lots;
  }

  TestClient& ali = world.Join("Ali");
  TestClient& veli = world.Join("Veli");
};

// A bid is paid in full and not given back: Ali is down 500, and Veli, bidding 500 and then 501,
// is down 1001. An equal bid does not overtake the earlier one, hence the 501.
TEST_F(BlackMarket, EveryBidIsPaidAndTheHighestWinsOnce) {
  // 17,752,210 is 739,675 days of 24 hours plus 10: the whole hours from the start of year 1 to
  // 10:00 on 1 March 2026. The next hour is the 11:00 skipped to below.
  EXPECT_EQ(File<AuctionStore::State>("auction.json").hourKey, 17'752'210);
  EXPECT_THAT(SavedLots(), ElementsAre(0, 1, 6, 7, 8, 12, 13, 15));
  EXPECT_EQ(Bid(ali, 500), "Teklifin alındı! İnci Sandığı: en yüksek teklif şu an sende.");
  EXPECT_EQ(Bid(veli, 500), "Teklifin alındı, ama İnci Sandığı için en yüksek teklif hâlâ başkasında.");
  Bid(veli, 501);
  veli.Leave();

  world.SkipTo({2026, 3, 1, 11});
  EXPECT_THAT(SavedLots(), ElementsAre(1, 4, 5, 10, 11, 12, 13, 15));
  // The crash comes right after the hour turns, so the prize must already be on disk; the seconds
  // that follow would reveal a second payout.
  world.CrashAndRestart();
  world.Run(3s);
  EXPECT_EQ(world.SavedAccount(ali.Id()).gold, StartGold - 500);
  const PlayerAccount winner = world.SavedAccount(veli.Id());
  EXPECT_EQ(winner.gold, StartGold - 1001);
  EXPECT_EQ(winner.coral, StartPearls + 5000);
  EXPECT_EQ(winner.logbook.back(), "01.03 14:00  Karaborsada kazandın: İnci Sandığı (5.000 inci)");
}

TEST_F(BlackMarket, RefusalsCostNothingAndALowerBidChangesNothing) {
  const auto& views = ali.Record(TargetAuctionDataRpc);
  EXPECT_EQ(Bid(ali, -5), "");
  EXPECT_EQ(Bid(ali, StartGold + 1), "Yeterli altının yok!");
  EXPECT_EQ(Ask(ali, CmdAuctionBid, 0, 0, StartPearls + 1), "Yeterli incin yok!");
  // Slots run from 0 to 7, so -1 and 8 lie outside, while slot 0 exists but holds another lot. All
  // three get the answer meant for an outdated list.
  for (const int slot : {-1, 0, 8}) {
    EXPECT_EQ(Ask(ali, CmdAuctionBid, slot, PearlChest, 1), "Karaborsa yenilendi, listeye tekrar bak.");
  }
  Bid(ali, 300);
  // Coming straight after the 300, this bid is dropped: the gold falls by 300 + 200 = 500. The
  // later 200 is paid for but leaves Ali's standing bid at 300.
  ali.Send(CmdAuctionBid, PearlSlot, PearlChest, 900);
  Bid(ali, 200);
  EXPECT_EQ(*ali.Ship().gold, StartGold - 500);
  const auto lot = ParseJson<AuctionView>(std::get<0>(views.back()).text)->lots.at(PearlSlot);
  EXPECT_EQ(std::tuple(lot.leader, lot.mine, lot.leading), std::tuple("Ali", 300, true));
}

// Veli leads with 200 until that account is deleted, which passes the lead to Ali's 100, by then
// under id 77. ChangeId and Delete return something only on failure, hence ASSERT_FALSE, and the
// test raises the matching event itself after each.
TEST_F(BlackMarket, TheLeadFollowsTheAccountAndAnEarlyEndClearsIt) {
  Bid(ali, 100);
  Bid(veli, 200);
  ASSERT_FALSE(world.Context().accounts.ChangeId(&world.Account("Ali"), 77));
  world.Context().events.accountRekeyed(ali.Id(), 77);
  ASSERT_FALSE(world.Context().accounts.Delete(veli.Id()));
  world.Context().events.accountDeleted(veli.Id());

  EXPECT_EQ(Trade().auction.ResolveNow(), 1);
  world.Step();
  EXPECT_TRUE(ali.HasToast("Karaborsa: İnci Sandığı (5.000 inci) senin! En yüksek teklifi sen verdin."));
  world.CrashAndRestart();
  // Zero lots, because the first settlement was saved together with the clearing of its bids.
  EXPECT_EQ(Trade().auction.ResolveNow(), 0);
  EXPECT_EQ(world.SavedAccount(77).coral, StartPearls + 5000);
}

struct Stalls : Harbour {
  // These are stall ids, not places in a view: the system's stall has 1 and players' stalls follow
  // from 2, while in a view they stand at items 0 and 1.
  static constexpr int SystemStall = 1;
  static constexpr int FirstStall = 2;

  TestClient& Trader(const char* name) {
    TestClient& client = world.Join(name);
    client.OnServer().gems = 1000;
    client.OnServer().coral = 50'000;
    client.OnServer().cannonDepot.Set(IceBreaker, 5);
    return client;
  }

  void FillWithStalls() { RestartWith("muzayede.json", ToJson(ManyStalls(3000))); }

  TestClient& can = Trader("Can");
  TestClient& ali = Trader("Ali");
  TestClient& veli = Trader("Veli");
};

TEST_F(Stalls, AllWhoAskInAFrameShareOneSerialisationYetEachSeesTheirOwn) {
  Ask(can, CmdMuzayedeListCannon, IceBreaker, 2, 100);
  Ask(ali, CmdMuzayedeBid, FirstStall, 100);
  const MuzayedeStore& stalls = Trade().muzayede;
  const std::array askers{&can, &ali, &veli};
  std::vector<const std::deque<std::tuple<JsonText>>*> answers;
  for (TestClient* asker : askers) answers.push_back(&asker->Record(TargetMuzayedeDataRpc));
  const auto lastViewOf = [&](int asker) {
    return ParseJson<Muzayede::View>(std::get<0>(answers[asker]->back()).text).value();
  };

  // The pause keeps the coming requests from being dropped as too soon after the last, which is
  // what happens to Ali's repeat further down.
  world.Skip(2s);
  int made = stalls.SharedViewsMade();
  // net.Send leaves the request waiting, so the one Step below handles all three in a single
  // frame.
  for (TestClient* asker : askers) asker->net.Send(CmdMuzayedeRequest);
  world.Step();
  EXPECT_EQ(stalls.SharedViewsMade(), made) << "the copy that answered the bid";
  for (size_t asker = 0; asker < askers.size(); ++asker) {
    ASSERT_EQ(answers[asker]->size(), 1u);
    EXPECT_EQ(std::get<0>(answers[asker]->back()).text, ToJson(stalls.ViewFor(askers[asker]->Id())));
  }
  EXPECT_EQ(lastViewOf(0).myStalls, 1);
  EXPECT_TRUE(lastViewOf(0).items.at(1).mine);
  EXPECT_TRUE(lastViewOf(1).items.at(1).leading);
  EXPECT_FALSE(lastViewOf(2).items.at(1).leading || lastViewOf(2).items.at(1).mine);

  ali.Send(CmdMuzayedeRequest);
  EXPECT_EQ(answers[1]->size(), 1u) << "asked again too soon";

  // A change within the frame is in the copy that answers it.
  world.Skip(2s);
  made = stalls.SharedViewsMade();
  veli.net.Send(CmdMuzayedeBid, FirstStall, 150);
  ali.net.Send(CmdMuzayedeRequest);
  world.Step();
  EXPECT_EQ(stalls.SharedViewsMade(), made + 1);
  EXPECT_EQ(lastViewOf(1).items.at(1).bidder, "Veli");
  EXPECT_FALSE(lastViewOf(1).items.at(1).leading);
  EXPECT_TRUE(lastViewOf(2).items.at(1).leading);

  // The copy serves the frames after it while nothing changes, each with the time left at its answer.
  world.Skip(2s);
  made = stalls.SharedViewsMade();
  can.net.Send(CmdMuzayedeRequest);
  world.Step();
  ali.net.Send(CmdMuzayedeRequest);
  // Ali is answered 0.25 s after Can from the same copy, and the times differ by just that much:
  // the seconds left are filled in per answer, not kept in the copy.
  world.Skip(0.25s);
  EXPECT_EQ(stalls.SharedViewsMade(), made);
  EXPECT_EQ(lastViewOf(1).items.at(1).secondsLeft, lastViewOf(0).items.at(1).secondsLeft - 0.25);
  EXPECT_EQ(std::get<0>(answers[1]->back()).text, ToJson(stalls.ViewFor(ali.Id())));
  EXPECT_EQ(lastViewOf(1).items.at(1).bidder, "Veli");
  EXPECT_TRUE(lastViewOf(0).items.at(1).mine);

  veli.net.Send(CmdMuzayedeBid, FirstStall, 200);
  world.Step();
  EXPECT_EQ(stalls.SharedViewsMade(), made + 1) << "a bid changes the stalls";
  EXPECT_EQ(std::get<0>(answers[2]->back()).text, ToJson(stalls.ViewFor(veli.Id())));
  EXPECT_EQ(lastViewOf(2).items.at(1).bid, 200);

  world.Skip(90s);
  can.net.Send(CmdMuzayedeRequest);
  world.Step();
  EXPECT_EQ(stalls.SharedViewsMade(), made + 1) << "time alone changes no stall";
  EXPECT_EQ(std::get<0>(answers[0]->back()).text, ToJson(stalls.ViewFor(can.Id())));
}

TEST_F(Stalls, EveryAnswerIsItsAskersViewAtItsMoment) {
  TestClient& deniz = Trader("Deniz");
  // Stall 2 becomes Can's with Ali leading, stall 3 Veli's with Can leading; Deniz has a part in
  // neither.
  Ask(can, CmdMuzayedeListCannon, IceBreaker, 2, 100);
  Ask(veli, CmdMuzayedeListCannon, IceBreaker, 1, 70);
  Ask(ali, CmdMuzayedeBid, FirstStall, 100);
  Ask(can, CmdMuzayedeBid, FirstStall + 1, 80);
  const MuzayedeStore& stalls = Trade().muzayede;
  // Both own and lead, owns, leads, neither.
  const std::array askers{&can, &veli, &ali, &deniz};
  std::vector<const std::deque<std::tuple<JsonText>>*> answers;
  for (TestClient* asker : askers) answers.push_back(&asker->Record(TargetMuzayedeDataRpc));

  world.Skip(2s);
  const int made = stalls.SharedViewsMade();
  // Moments that fall between seconds, and far apart.
  for (const TestWorld::Seconds wait : {0.125s, 1.5s, 1.0625s, 3600.0s, 7196.25s, 1.25s, 1.5s}) {
    world.Skip(wait);
    for (TestClient* asker : askers) asker->net.Send(CmdMuzayedeRequest);
    world.Step();
    for (size_t asker = 0; asker < askers.size(); ++asker) {
      ASSERT_FALSE(answers[asker]->empty());
      EXPECT_EQ(std::get<0>(answers[asker]->back()).text, ToJson(stalls.ViewFor(askers[asker]->Id())))
          << "asker " << asker << " after " << wait.count() << " s";
    }
  }
  const auto view = ParseJson<Muzayede::View>(std::get<0>(answers[0]->back()).text).value();
  EXPECT_EQ(view.myStalls, 1);
  EXPECT_TRUE(view.items.at(1).mine && !view.items.at(1).leading);
  EXPECT_TRUE(view.items.at(2).leading && !view.items.at(2).mine);
  EXPECT_EQ(stalls.SharedViewsMade(), made);
}

// Three thousand stalls make answers of about 600 kB, and a frame sends them up to about a megabyte.
TEST_F(Stalls, LargeAnswersSpreadOverFramesInTheOrderAsked) {
  // Two answers of about 600 kB would exceed the frame's megabyte, so one goes out per frame.
  // After frame 2, for instance, askers 0 and 1 have theirs while 2 and 3 still wait.
  FillWithStalls();
  std::vector<TestClient*> askers;
  std::vector<const std::deque<std::tuple<JsonText>>*> answers;
  for (const char* name : {"Ece", "Firat", "Gul", "Hakan"}) {
    askers.push_back(&world.Join(name));
    answers.push_back(&askers.back()->Record(TargetMuzayedeDataRpc));
  }
  world.Skip(2s);
  for (TestClient* asker : askers) asker->net.Send(CmdMuzayedeRequest);
  for (size_t frame = 1; frame <= askers.size(); ++frame) {
    world.Step();
    for (size_t asker = 0; asker < askers.size(); ++asker) {
      EXPECT_EQ(answers[asker]->size(), asker < frame ? 1u : 0u) << "frame " << frame << ", asker " << asker;
    }
  }
  const std::string& answer = std::get<0>(answers.back()->back()).text;
  EXPECT_GT(answer.size(), 500'000u);
  EXPECT_EQ(answer, ToJson(Trade().muzayede.ViewFor(askers.back()->Id())));
}

TEST_F(Stalls, OneWhoHasNotTakenTheLastAnswerIsPassedOverAndHoldsUpNobody) {
  FillWithStalls();
  TestClient& hoarder = world.Join("Ece");
  TestClient& reader = world.Join("Firat");
  const auto& hoarded = hoarder.Record(TargetMuzayedeDataRpc);
  const auto& read = reader.Record(TargetMuzayedeDataRpc);
  world.Skip(2s);
  // From here the first answer stays untaken. Requests made meanwhile are dropped, not saved up:
  // once reading resumes the count is 1, and it takes a fresh request to bring the second.
  hoarder.reading = false;
  hoarder.Send(CmdMuzayedeRequest);
  for (size_t second = 1; second <= 3; ++second) {
    world.Skip(1s);
    // Ahead of the reader, whose answer would otherwise wait for the next frame behind the hoarder's.
    hoarder.net.Send(CmdMuzayedeRequest);
    reader.net.Send(CmdMuzayedeRequest);
    world.Step();
    EXPECT_EQ(read.size(), second);
  }
  hoarder.reading = true;
  world.Skip(1s);
  EXPECT_EQ(hoarded.size(), 1u);
  hoarder.Send(CmdMuzayedeRequest);
  EXPECT_EQ(hoarded.size(), 2u) << "the next request after it has read";
}

// Veli's raise from 120 to 150 costs 150 in all, leaving 850 gems. Can gets 150 less 10 %, hence
// 1135, has paid 10,000 coral to open the stall and keeps three of five cannons. One crash falls
// before the end and one after it, so both the open stall and the finished sale must be on disk.
TEST_F(Stalls, ASaleOutlivesACrash) {
  Ask(can, CmdMuzayedeListCannon, IceBreaker, 2, 100);
  Ask(ali, CmdMuzayedeBid, FirstStall, 100);
  Ask(veli, CmdMuzayedeBid, FirstStall, 120);
  Ask(veli, CmdMuzayedeBid, FirstStall, 150);
  EXPECT_EQ(ali.LastToast(),
            "Müzayede: 2 adet Buz Kıran için Veli daha yüksek teklif verdi, 100 mercan iade edildi");

  world.CrashAndRestart();
  world.Skip(24h);
  world.CrashAndRestart();
  const PlayerAccount seller = world.SavedAccount(can.Id());
  const PlayerAccount buyer = world.SavedAccount(veli.Id());
  EXPECT_EQ(world.SavedAccount(ali.Id()).gems, 1000);
  EXPECT_EQ(std::tuple(buyer.gems, buyer.cannonDepot[IceBreaker]), std::tuple(850, 7));
  EXPECT_EQ(std::tuple(seller.gems, seller.coral, seller.cannonDepot[IceBreaker]),
            std::tuple(1135, 40'000, 3));
  EXPECT_THAT(seller.logbook.back(),
              testing::EndsWith("Müzayede satışı: 2 adet Buz Kıran Veli oyuncusuna 150 mercan'a "
                                "satıldı, %10 kesintiyle 135 mercan hesabına geçti"));
}

// Can is at sea and Veli ashore when the stall ends, so the live ship and the saved account are
// both covered. Each balance stands one below IntMax, where 90 gems or two cannons more would
// overflow without a cap.
TEST_F(Stalls, APayoutStopsAtTheLargestNumberAtSeaAndAshore) {
  Ask(can, CmdMuzayedeListCannon, IceBreaker, 2, 0);
  Ask(veli, CmdMuzayedeBid, FirstStall, 100);
  can.OnServer().gems = IntMax - 1;
  veli.OnServer().cannonDepot.Set(IceBreaker, IntMax - 1);
  veli.Leave();
  world.Skip(24h);
  EXPECT_EQ(world.SavedAccount(can.Id()).gems, IntMax);
  EXPECT_EQ(world.SavedAccount(veli.Id()).cannonDepot[IceBreaker], IntMax);
}

TEST_F(Stalls, RefusalsTakeNothing) {
  EXPECT_EQ(Ask(can, CmdMuzayedeListCannon, IceBreaker, -1, 0), "");
  EXPECT_EQ(Ask(can, CmdMuzayedeListCannon, 0, 1, 0), "Bu top müzayedeye konamaz.");
  EXPECT_THAT(Ask(can, CmdMuzayedeListCannon, IceBreaker, 6, 0),
              testing::StartsWith("Depoda o kadar top yok"));
  EXPECT_EQ(Ask(can, CmdMuzayedeList, 0, 0), "Bu eşya müzayedeye konamaz.");
  EXPECT_EQ(Ask(can, CmdMuzayedeList, Dutchman, 0), "Bu tasarıma sahip değilsin.");
  // Three stalls cost 30,000 of 50,000 coral and three of five cannons, which is the whole
  // difference checked below; the refused tries took nothing.
  for (int i = 0; i < 3; ++i) Ask(can, CmdMuzayedeListCannon, IceBreaker, 1, 500);
  EXPECT_EQ(Ask(can, CmdMuzayedeListCannon, IceBreaker, 1, 0), "En fazla 3 tezgahın olabilir.");
  EXPECT_EQ(Ask(can, CmdMuzayedeBid, FirstStall, 500), "Kendi tezgahına teklif veremezsin.");
  EXPECT_EQ(std::tuple(*can.Ship().coral, can.Ship().DepotCannon(IceBreaker)), std::tuple(20'000, 2));

  // The limits are tried one step beyond: 9999 of the 10,000 fee, 499 of the 500 asked, 1001 of
  // 1000 gems held.
  ali.OnServer().coral = 9999;
  EXPECT_EQ(Ask(ali, CmdMuzayedeListCannon, IceBreaker, 1, 0), "Tezgah açmak için 10.000 inci gerekli!");
  EXPECT_EQ(Ask(ali, CmdMuzayedeBid, FirstStall, 499), "Teklif en az 500 olmalı.");
  EXPECT_EQ(Ask(ali, CmdMuzayedeBid, FirstStall, 1001), "Yeterli mercanın yok!");
  EXPECT_EQ(Ask(ali, CmdMuzayedeBid, 99, 500), "Bu müzayede bitti.");
  EXPECT_EQ(std::tuple(*ali.Ship().gems, ali.Ship().DepotCannon(IceBreaker)), std::tuple(1000, 5));
}

TEST_F(Stalls, OnlyTheTradeableNumbersGoOnAStallWhichTakesTheCurrencyOfItsKind) {
  // Two kinds of cannon and one design can be traded, which just fills the limit of three stalls.
  // One more kind would make the design's listing below fail on that limit.
  for (int cannon = 0; cannon < CannonDB::Count; ++cannon) {
    can.OnServer().cannonDepot.Set(cannon, 1);
    const bool tradeable = cannon == IceBreaker || cannon == CannonDB::KingCannon;
    EXPECT_EQ(Ask(can, CmdMuzayedeListCannon, cannon, 1, 0)
                  .ends_with(" müzayedeye kondu! 24 saat sonra en "
                             "yüksek teklifi veren alır."),
              tradeable)
        << cannon;
    EXPECT_EQ(can.LastToast() == "Bu top müzayedeye konamaz.", !tradeable) << cannon;
  }
  const int everyDesign = (1 << ShipDesignDB::Count) - 1;
  can.OnServer().ownedDesigns = everyDesign;
  for (int design = 0; design < ShipDesignDB::Count; ++design) {
    // Skipped here because listing it succeeds; that is done after the loop, where its bit moves
    // from ownedDesigns to auctionDesigns.
    if (design == Dutchman) continue;
    EXPECT_EQ(Ask(can, CmdMuzayedeList, design, 0), "Bu eşya müzayedeye konamaz.") << design;
  }
  Ask(can, CmdMuzayedeList, Dutchman, 0);
  EXPECT_EQ(std::tuple(*can.Ship().ownedDesigns, *can.Ship().auctionDesigns),
            std::tuple(everyDesign & ~(1 << Dutchman), 1 << Dutchman));

  const auto& views = ali.Record(TargetMuzayedeDataRpc);
  Ask(ali, CmdMuzayedeRequest);
  const Muzayede::View view = ParseJson<Muzayede::View>(std::get<0>(views.back()).text).value();
  ASSERT_EQ(view.items.size(), 4u);
  EXPECT_TRUE(view.items[0].system && view.items[0].index == CannonDB::KingCannon);
  for (const Muzayede::ListingView& stall : view.items) {
    EXPECT_EQ(stall.currency, stall.system ? Currency::Coral : Currency::Gem) << stall.id;
  }
  Ask(ali, CmdMuzayedeBid, SystemStall, 30);
  Ask(ali, CmdMuzayedeBid, FirstStall, 40);
  EXPECT_EQ(std::tuple(*ali.Ship().coral, *ali.Ship().gems), std::tuple(50'000 - 30, 1000 - 40));
}

TEST_F(Stalls, NobodyPaysForADesignTwice) {
  for (TestClient* seller : {&can, &ali}) {
    // Designs are bits of one number, bit 0 being design 0. The ship falls back to that one when
    // the design it sails under goes on a stall.
    seller->OnServer().ownedDesigns = 1 | 1 << Dutchman;
    seller->OnServer().designId = Dutchman;
  }
  Ask(can, CmdMuzayedeList, Dutchman, 0);
  EXPECT_EQ(std::tuple(*can.Ship().designId, *can.Ship().auctionDesigns), std::tuple(0, 1 << Dutchman));
  EXPECT_EQ(Ask(ali, CmdMuzayedeBid, FirstStall, 1), "Bu tasarıma zaten sahipsin.");
  Ask(ali, CmdMuzayedeList, Dutchman, 0);
  // Veli does not own the design yet, so both bids are taken. When the stalls end the 200 one
  // sells and the 100 is refunded, leaving 800, and Can has the design back without a payout.
  Ask(veli, CmdMuzayedeBid, FirstStall, 100);
  Ask(veli, CmdMuzayedeBid, FirstStall + 1, 200);

  world.Restart();
  TestClient& back = world.Join("Can");
  EXPECT_EQ(*back.Ship().auctionDesigns, 1 << Dutchman);
  world.Skip(24h);
  const PlayerAccount buyer = world.SavedAccount(veli.Id());
  EXPECT_EQ(std::tuple(buyer.gems, buyer.ownedDesigns), std::tuple(800, 1 | 1 << Dutchman));
  EXPECT_THAT(buyer.logbook.back(), testing::EndsWith("zaten sende, 100 mercan iade edildi"));
  EXPECT_TRUE(back.Ship().OwnsDesign(Dutchman));
  EXPECT_EQ(std::tuple(*back.Ship().gems, *back.Ship().auctionDesigns), std::tuple(1000, 0));
}

// The system's new stall takes id 1 again, so the second bid reaches it. Bids of 700 and 1 leave
// 50,000 - 701 = 49,299 and bring two cannons. The players' noon is 09:00 on the world's clock,
// when the next stall opens for a day.
TEST_F(Stalls, TheSystemSellsACannonEachNoonAndWhenToldTo) {
  Ask(ali, CmdMuzayedeBid, SystemStall, 700);
  EXPECT_EQ(Trade().muzayede.ResolveNow(), 1);
  Ask(ali, CmdMuzayedeBid, SystemStall, 1);
  world.SkipTo({2026, 3, 2, 9});
  EXPECT_EQ(std::tuple(*ali.Ship().coral, ali.Ship().DepotCannon(CannonDB::KingCannon)),
            std::tuple(49'299, 2));
  const auto stalls = File<MuzayedeStore::State>("muzayede.json").list;
  ASSERT_EQ(stalls.size(), 1u);
  EXPECT_EQ(std::tuple(stalls[0].bid, stalls[0].endTicks), std::tuple(0, ToTicks({2026, 3, 3, 9})));
}

// Ali has 600 gems in two stalls. AdminClose gives back one bid and one cannon (5 - 2 + 1 = 4), an
// empty result meaning success. Deleting Can's account gives back the other bid and takes Can's
// own off the system's stall, leaving bidderId 0.
TEST_F(Stalls, ClosingOrDeletingRefundsTheBidder) {
  for (const int stall : {FirstStall, FirstStall + 1}) {
    Ask(can, CmdMuzayedeListCannon, IceBreaker, 1, 0);
    Ask(ali, CmdMuzayedeBid, stall, 300);
  }
  Ask(can, CmdMuzayedeBid, SystemStall, 5);
  EXPECT_EQ(Trade().muzayede.AdminClose(SystemStall), "Sistemin müzayedesi kapatılamaz.");
  EXPECT_FALSE(Trade().muzayede.AdminClose(FirstStall));
  EXPECT_EQ(Trade().muzayede.AdminClose(FirstStall), "Bu tezgah artık yok.");
  EXPECT_EQ(can.OnServer().DepotCannon(IceBreaker), 4);

  ASSERT_FALSE(world.Context().accounts.Delete(can.Id()));
  world.Context().events.accountDeleted(can.Id());
  world.Step();
  EXPECT_EQ(world.SavedAccount(ali.Id()).gems, 1000);
  const auto stalls = File<MuzayedeStore::State>("muzayede.json").list;
  ASSERT_EQ(stalls.size(), 1u);
  EXPECT_EQ(stalls[0].bidderId, 0);
}

TEST_F(Stalls, ADamagedFileLosesNoBid) {
  // Loading this stall must give Ali's 70 back, turning 1000 into 1070, and the crash checks that
  // the refund was saved.
  RestartWith("muzayede.json",
              ToJson(MuzayedeStore::State{
                  9, {{.id = 8, .index = 40, .currency = Currency::Gem, .bid = 70, .bidderId = ali.Id()}}}));
  world.CrashAndRestart();
  EXPECT_EQ(world.SavedAccount(ali.Id()).gems, 1070);

  // A list cut off in the middle restores nothing, so the system's stall stands alone in the view.
  RestartWith("muzayede.json", "{\"list\":[");
  EXPECT_TRUE(world.log.Has("Saltmere: muzayede kaydi okunamadi: "));
  EXPECT_EQ(Trade().muzayede.ViewFor(0).items.size(), 1u);
}

// Saving goes on under the old name, so the unreadable text must first be put aside under that
// name plus ".bad-" and an ending, or the fresh state would overwrite it.
TEST_F(Harbour, AnUnreadableFileIsKeptBesideTheFreshOne) {
  for (const char* name : {"auction.json", "muzayede.json", "lottery.json"}) {
    RestartWith(name, "{");
    world.Run(1s);
    EXPECT_NE(world.dir.Read(name), "{");
    EXPECT_THAT(ListFiles(world.dir.Path(), ""),
                testing::Contains(testing::StartsWith(std::string(name) + ".bad-")));
  }
}

}  // namespace
}  // namespace saltmere

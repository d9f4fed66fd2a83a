/*
 * Runs a server and its clients in one process, joined by memory links on a fake clock, and
 * compares the clients' replicas with the server's objects. Join adds a client with its boat, and
 * Step carries traffic both ways for whole frames. A test changes the server's objects directly,
 * calls Step, then reads the client's copies through Sees. Commands go the other way, and the
 * handlers set in the fixture's constructor leave their results in the server's objects or in
 * hails.
 */
#include <gmock/gmock.h>

#include "platform/net/net_client.h"
#include "platform/net/net_server.h"
#include "support/log_capture.h"

namespace saltmere {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

constexpr Command<std::string> CmdShout{"CmdShout", Sender::Owner};
constexpr Command<> CmdScuttle{"CmdScuttle", Sender::Admin};
constexpr Call<std::string> RpcShout{"RpcShout", Audience::Observers};
// A name, a line, and the names that the line is for.
constexpr Command<std::string, std::string, std::vector<std::string>> CmdHail{
    "CmdHail", Sender::Owner, {.text = {3, 5}, .list = 2, .pace = 1}};

struct Cargo : NetComponent {
  explicit Cargo(NetObject& object) : NetComponent(object) {}
  SyncedRef<NetObject> tow{this};
  SyncedList<int> crates{this};
  SyncedList<std::string> diary{this, ListReaders::Owner};
};

struct Boat : NetObject {
  // This number and the one that Join registers must agree, for a client builds its Boat from that
  // registration.
  Boat() : NetObject(1) {}
  Synced<int> hp{this, 100};
  SyncSection own{this};
  HookedSynced<int> flag{this};
  Cargo cargo{*this};
};

class Replication : public testing::Test {
 protected:
  struct Player {
    // Both handles turn false once the server has let go of what they name; the tests read a
    // closed connection or a destroyed boat from that.
    Handle<Connection> connection;
    Handle<Boat> boat;
    std::unique_ptr<NetClient> net;

    // Finds this client's replica by the id of the server's object, so a Step must have brought
    // the spawn over before the result is dereferenced.
    Boat* Sees(const Boat& other) const { return net->Find<Boat>(other.Id()); }
  };

  Replication() {
    server.OnCommand(CmdShout, [](NetObject& boat, const std::string& text) { boat.Send(RpcShout, text); });
    server.OnCommand(CmdScuttle, [this](NetObject& boat) { server.Destroy(boat); });
    server.OnCommand(CmdHail, [this](NetObject&, const std::string& name, const std::string& line,
                                     const std::vector<std::string>& to) {
      hails.push_back({name, line, to});
    });
  }

  struct Hail {
    std::string name;
    std::string line;
    std::vector<std::string> to;
    bool operator==(const Hail&) const = default;
  };

  // Given a boat, the new connection takes that one over instead of spawning its own. The type is
  // registered before any Step, so the client can build boats when its first spawn arrives.
  Player& Join(Boat* boat = nullptr) {
    LinkPair link = MakeMemoryLink("127.0.0.1");
    Connection& connection = *server.Accept(std::move(link.serverEnd));
    connection.Admit();
    Player& player =
        players.emplace_back(Player{connection, boat ? *boat : server.Spawn<Boat>(),
                                    std::make_unique<NetClient>(clock, std::move(link.clientEnd))});
    server.SetPlayer(connection, *player.boat);
    player.net->RegisterType(1, [] { return std::make_unique<Boat>(); });
    return player;
  }

  // Clients send first and receive last, so one frame is enough for a command to reach the server
  // and for its effects to come back. Each frame lasts 1 / SendRate, which makes Step(n *
  // SendRate) last n seconds.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      for (Player& player : players) {
        // The muted client still receives; only its sending stops.
        if (player.net.get() != mute) player.net->Flush();
      }
      time.Advance(1.0 / NetPeer::SendRate);
      clock.BeginFrame();
      server.Receive();
      server.Flush();
      for (Player& player : players) player.net->Receive();
    }
  }

  LogCapture log;
  // Members are destroyed in reverse order, so the clock outlives the server and the clients that
  // were given it.
  FakeTime time{0};
  FrameClock clock{time};
  NetServer server{clock};
  // A deque keeps references to its elements valid when it grows at the end, and tests hold a
  // Player& across later Joins.
  std::deque<Player> players;
  const NetClient* mute = nullptr;
  std::vector<Hail> hails;
};

TEST_F(Replication, AnObserverWhoArrivesAmidChangesEndsUpLikeOneWhoSawThemAll) {
  Player& early = Join();
  Boat& boat = *early.boat;
  boat.cargo.crates.Assign({1, 2, 3});
  Step();
  std::vector<int> flags;
  early.Sees(boat)->flag.changed.Connect([&](int old, int now) { flags.assign({old, now}); });

  boat.cargo.crates.RemoveAt(0);
  Player& late = Join();
  // After the removal, index 1 holds the 3; adding IntMax to it stops at IntMax instead of
  // overflowing. The late client, who joined between the two edits, must reach the same {2,
  // IntMax, 4}.
  boat.cargo.crates.Increase(1, IntMax);
  boat.cargo.crates.Add(4);
  boat.hp -= 30;
  boat.flag = 3;
  Step();

  EXPECT_THAT(flags, ElementsAre(0, 3));
  for (const Player* player : {&early, &late}) {
    EXPECT_THAT(*player->Sees(boat)->cargo.crates, ElementsAre(2, IntMax, 4));
    EXPECT_EQ(*player->Sees(boat)->hp, 70);
  }
}

TEST_F(Replication, AListOfTheOwnersAloneReadsEmptyToOthersWhoStillFollowEverythingElse) {
  Player& owner = Join();
  Cargo& cargo = owner.boat->cargo;
  cargo.diary.Assign({"ilk", "ikinci"});
  Step();
  Player& other = Join();
  Step();

  // Private and public changes share a frame, so the other client must follow crates and hp with
  // the diary's edits left out.
  cargo.diary.RemoveAt(0);
  cargo.diary.Add("üçüncü");
  cargo.crates.Add(7);
  owner.boat->hp = 5;
  Step();
  cargo.diary.Set(0, "dördüncü");
  Step();

  EXPECT_THAT(*owner.Sees(*owner.boat)->cargo.diary, ElementsAre("dördüncü", "üçüncü"));
  const Boat& seen = *other.Sees(*owner.boat);
  EXPECT_THAT(*seen.cargo.diary, testing::IsEmpty());
  EXPECT_THAT(*seen.cargo.crates, ElementsAre(7));
  EXPECT_EQ(*seen.hp, 5);
  EXPECT_TRUE(other.connection);
}

TEST_F(Replication, ACallReachesItsObjectBeforeTheDespawnAndAReferenceThenReadsMissing) {
  Player& player = Join();
  Boat& wreck = server.Spawn<Boat>();
  player.boat->cargo.tow = &wreck;
  Step();
  const Cargo& cargo = player.Sees(*player.boat)->cargo;
  EXPECT_EQ(cargo.tow.Get(), player.Sees(wreck));

  std::string heard;
  player.net->OnCallOn<Boat>(RpcShout, [&](Boat&, const std::string& text) { heard = text; });
  // Call and destruction fall in the same frame, so the client hears the text only if the call is
  // handled while its replica still exists.
  wreck.Send(RpcShout, "batıyoruz");
  server.Destroy(wreck);
  Step();
  EXPECT_EQ(heard, "batıyoruz");
  // The reference still names the wreck although no replica answers to it, so IsSet and Get
  // disagree here.
  EXPECT_TRUE(cargo.tow.IsSet());
  EXPECT_EQ(cargo.tow.Get(), nullptr);
}

TEST_F(Replication, AReplicaGlidesAfterAMoveAndJumpsAfterATeleport) {
  Player& player = Join();
  Step(30);
  const Boat& replica = *player.Sees(*player.boat);
  for (int i = 1; i <= 10; ++i) {
    const float before = replica.Position().x;
    player.boat->SetPosition({i, 0, 0});
    Step();
    // The boat moves 1 a frame, so the replica may neither step back nor leap; after ten moves it
    // still trails the server's 10.
    EXPECT_THAT(replica.Position().x - before, testing::AllOf(testing::Ge(0), testing::Le(1.1f)));
  }
  EXPECT_THAT(replica.Position().x, testing::AllOf(testing::Gt(5), testing::Lt(10)));

  player.boat->Teleport({500, 0, 0}, 90);
  Step();
  EXPECT_EQ(replica.Position().x, 500);
  EXPECT_EQ(replica.Heading(), 90);
  EXPECT_NEAR(player.net->NetworkTime(), server.NetworkTime(), 1.0 / NetPeer::SendRate);
}

TEST_F(Replication, ADetachedPlayerOutlivesItsConnectionAndCanBeOwnedAgain) {
  Player& first = Join();
  Player& other = Join();
  Step();
  // Detaching spares the first boat when its connection closes, while the other player's boat goes
  // with its connection.
  server.DetachPlayer(*first.connection);
  first.net->Close();
  other.net->Close();
  Step();
  EXPECT_FALSE(other.boat);

  Player& second = Join(first.boat.Get());
  Step();
  EXPECT_EQ(second.net->Player()->Id(), first.boat->Id());
}

TEST_F(Replication, ACommandAboveTheSendersRankIsNotRun) {
  Player& player = Join();
  // Join grants no admin rank. Had the handler run, it would have destroyed the boat and emptied
  // the handle.
  player.net->Send(CmdScuttle);
  Step(2);
  EXPECT_TRUE(player.boat);
}

TEST_F(Replication, ACommandIsCutToItsRowsBoundsAndKeptToItsPace) {
  Player& player = Join();
  // The cuts count UTF-16 units and never split a character: "ğ" is one unit, "😀" two.
  player.net->Send(CmdHail, "ağaçlar", "😀😀😀", {"Ali", "Velioğlu", "Ayşe", "Can"});
  player.net->Send(CmdHail, "Ali", "ikinci", {});
  Step();
  // "ağaçlar" is cut to 3 units. Three emoji take 6 units against a bound of 5, so two remain,
  // using 4. The list keeps two names, and "Velioğlu" is cut to 5 units.
  EXPECT_THAT(hails, ElementsAre(Hail{"ağa", "😀😀", {"Ali", "Velio"}}))
      << "the second, in the same second, is dropped";

  // Counted from the accepted hail, "erken" arrives after 0.9 s and one frame, too soon, and
  // "tamam" after 1 s and two frames. The dropped one does not start the wait anew.
  time.Advance(0.9);
  player.net->Send(CmdHail, "Ali", "erken", {});
  Step();
  time.Advance(0.1);
  player.net->Send(CmdHail, "Ali", "tamam", {});
  Step();
  EXPECT_EQ(hails.size(), 2u);
  EXPECT_EQ(hails.back().line, "tamam");
  EXPECT_TRUE(player.connection);

  // What is past a list's cut is stepped over unstored and unchecked, yet a name there that runs past the
  // message's end ends the connection as anywhere else.
  time.Advance(1);
  std::string bytes;
  {
    MessageWriter message(bytes, NetMessage::Command, "CmdHail");
    message.Fixed(CmdHail.id);
    message.WriteAll("Ali"s, "selam"s);
    message.VarUnsigned(4);
    message.WriteAll("Ali"s, "Can"s);
    // The third name claims 9 bytes but only the 5 of "Ayşe" follow. It lies past the list's cut
    // of 2, yet the whole command is lost, sound names included.
    message.Fixed<uint16_t>(9);
    message.Raw("Ayşe");
  }
  player.net->GetLink().Send(bytes);
  Step();
  EXPECT_EQ(hails.size(), 2u);
  EXPECT_FALSE(player.connection);
}

TEST_F(Replication, AValueThatCannotBeWrittenIsSkipped) {
  Player& player = Join();
  Step();
  // One byte over the limit drops this call with a log line, while the hp change of the same frame
  // still arrives.
  player.boat->Send(RpcShout, std::string(MaxWireString + 1, 'a'));
  player.boat->hp = 1;
  Step();
  EXPECT_TRUE(log.Has("RpcShout gonderilemedi"));
  EXPECT_EQ(*player.Sees(*player.boat)->hp, 1);
}

TEST_F(Replication, BadBytesAndSilenceCloseThatConnectionAlone) {
  Player& bystander = Join();
  // The s suffix keeps the zero bytes inside these literals, which a plain C string would end at.
  for (const std::string& bytes :
       {"\xFF\xFF\xFF\xFF"s, "\1\0\0\0\0"s, "\2\0\0\0\x63\0"s, "\6\0\0\0\x09\0abcd"s, "\3\0\0\0\7\0x"s}) {
    Player& stranger = Join();
    stranger.net->GetLink().Send(bytes);
    Step();
    EXPECT_FALSE(stranger.connection);
  }

  Player& silent = Join();
  mute = silent.net.get();
  // 29 s of silence is still tolerated, and 31 s is not; the bystander, who keeps flushing, stays
  // connected throughout.
  Step(29 * NetPeer::SendRate);
  EXPECT_TRUE(silent.connection);
  Step(2 * NetPeer::SendRate);
  EXPECT_FALSE(silent.connection);
  EXPECT_TRUE(bystander.connection);
}

}  // namespace
}  // namespace saltmere

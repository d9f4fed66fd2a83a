// What a server holds for clients that do not read: a view waits for its last copy to be taken, and all that
// is unsent has a bound, past which the links whose peers have gone longest without reading go first. Over
// TLS, what the kernel holds for a peer counts as unsent too.
#include <gmock/gmock.h>

#include <deque>
#include <thread>

#include "platform/net/net_client.h"
#include "platform/net/net_server.h"
#include "support/listening_server.h"
#include "support/log_capture.h"
#include "support/send_queues.h"
#include "support/wait.h"

namespace saltmere {
namespace {

constexpr Command<> CmdChart{"CmdChart", Sender::Owner};
constexpr Call<JsonText> RpcChart{"RpcChart", Audience::Owner, Copies::Replace};
constexpr Call<JsonText> RpcCargo{"RpcCargo", Audience::Owner};
constexpr size_t ChartSize = 300'000;
// With a chart, within a bound of 1 MiB by less than a chart's part that a peer's kernel may take.
constexpr size_t ReaderCargo = 650'000;
constexpr double Patience = 10;
// More than a closing socket waits for its peer to take what it was sent.
constexpr double PastTheLinger = 3;
constexpr const char* DropLine = "gonderilenleri okumuyor, baglanti kesildi";

struct Boat : NetObject {
  Boat() : NetObject(1) {}
};

class Unsent : public testing::Test {
 protected:
  struct Player {
    Handle<Connection> connection;
    Handle<Boat> boat;
    std::unique_ptr<NetClient> net;
    bool reading = true;
    int charts = 0;
    int cargoes = 0;
  };

  Unsent() {
    server.OnCommand(CmdChart, [](NetObject& boat) { boat.Send(RpcChart, {std::string(ChartSize, 'c')}); });
  }

  Player& Join() {
    LinkPair link = MakeMemoryLink("127.0.0.1");
    Connection& connection = *server.Accept(std::move(link.serverEnd));
    connection.Admit();
    Player& player = players.emplace_back(Player{
        connection, server.Spawn<Boat>(), std::make_unique<NetClient>(clock, std::move(link.clientEnd))});
    server.SetPlayer(connection, *player.boat);
    player.net->RegisterType(1, [] { return std::make_unique<Boat>(); });
    player.net->OnCall(RpcChart, [&player](const JsonText&) { ++player.charts; });
    player.net->OnCall(RpcCargo, [&player](const JsonText&) { ++player.cargoes; });
    Step();
    return player;
  }

  // A client that does not read still sends.
  void Step() {
    for (Player& player : players) player.net->Flush();
    time.Advance(1.0 / NetPeer::SendRate);
    clock.BeginFrame();
    server.Receive();
    server.Flush();
    for (Player& player : players) {
      if (player.reading) player.net->Receive();
    }
  }

  void Load(Player& player, size_t bytes) { player.boat->Send(RpcCargo, {std::string(bytes, 'k')}); }

  LogCapture log;
  FakeTime time{0};
  FrameClock clock{time};
  NetServer server{clock};
  std::deque<Player> players;
};

TEST_F(Unsent, AViewWaitsUntilItsLastCopyIsTakenAndTheNextRequestThenBringsIt) {
  Player& hoarder = Join();
  Player& reader = Join();
  hoarder.reading = false;
  for (int frame = 0; frame < 3; ++frame) {
    for (Player* player : {&hoarder, &reader}) player->net->Send(CmdChart);
    Step();
  }
  EXPECT_EQ(reader.charts, 3);
  // Other calls still go, of any size.
  Load(hoarder, ChartSize);
  Load(hoarder, ChartSize);
  hoarder.boat->Send(RpcChart, {std::string(ChartSize, 'x')});
  Step();

  hoarder.reading = true;
  Step();
  EXPECT_EQ(hoarder.charts, 1);
  EXPECT_EQ(hoarder.cargoes, 2);
  hoarder.net->Send(CmdChart);
  Step();
  EXPECT_EQ(hoarder.charts, 2);
  EXPECT_TRUE(hoarder.connection);
  EXPECT_EQ(log.CountOf(DropLine), 0);
}

TEST_F(Unsent, PastTheBoundOfThoseAsLongWithoutReadingTheOneThatHoldsTheMostGoesFirstAndTheRestStay) {
  server.LimitUnsent(MiB);
  Player& reader = Join();
  std::array<Player*, 3> deaf{&Join(), &Join(), &Join()};
  for (Player* player : deaf) player->reading = false;
  Load(*deaf[0], 400'000);
  Load(*deaf[1], 500'000);
  Load(*deaf[2], 300'000);
  // What a reader is sent in a frame counts until it reads it.
  Load(reader, 100'000);
  Step();
  EXPECT_FALSE(deaf[1]->connection);
  EXPECT_TRUE(deaf[0]->connection && deaf[2]->connection && reader.connection);
  EXPECT_EQ(log.CountOf(DropLine), 1);

  // Another frame that holds too much drops, of the two that have not read since, the one that holds the most
  // now.
  Load(*deaf[2], 400'000);
  Step();
  EXPECT_FALSE(deaf[2]->connection);
  EXPECT_TRUE(deaf[0]->connection && reader.connection);
  EXPECT_EQ(log.CountOf(DropLine), 2);
}

// Over real sockets, on the network threads or without them.
class UnsentOverTls : public testing::TestWithParam<int>, protected ListeningServer {
 protected:
  struct Sailor {
    std::unique_ptr<NetClient> net;
    Handle<Connection> connection;
    bool reading = true;
    bool sending = true;
    int charts = 0;
    size_t cargo = 0;
  };

  UnsentOverTls() : ListeningServer(GetParam()) {
    server.connected.Connect([this](Connection& connection) {
      connection.Admit();
      server.SetPlayer(connection, server.Spawn<Boat>());
      newest = connection;
    });
    server.OnCommand(CmdChart, [](NetObject& boat) { boat.Send(RpcChart, {std::string(ChartSize, 'c')}); });
  }

  Sailor& Board() {
    Sailor& sailor = sailors.emplace_back();
    sailor.net = std::make_unique<NetClient>(clock, Dial());
    sailor.net->RegisterType(1, [] { return std::make_unique<Boat>(); });
    sailor.net->OnCall(RpcChart, [&sailor](const JsonText&) { ++sailor.charts; });
    sailor.net->OnCall(RpcCargo, [&sailor](const JsonText& cargo) { sailor.cargo += cargo.text.size(); });
    EXPECT_TRUE(RunUntil([&] { return sailor.net->Player() != nullptr; }));
    sailor.connection = newest;
    return sailor;
  }

  // At the pace of a real server, so that the threads and the kernel move what they are handed.
  void Frame() {
    for (Sailor& sailor : sailors) {
      if (sailor.reading) sailor.net->Receive();
      if (sailor.sending) sailor.net->Flush();
    }
    time.Advance(1.0 / NetPeer::SendRate);
    clock.BeginFrame();
    server.Receive();
    server.Flush();
    std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / NetPeer::SendRate));
  }

  bool RunUntil(const std::function<bool()>& done) {
    return StepUntil([this] { Frame(); }, done, Patience);
  }

  Handle<Connection> newest;
  std::deque<Sailor> sailors;
};

TEST_P(UnsentOverTls, AViewInTheKernelIsNotTakenAndPastTheBoundItsHoarderGoesBeforeAReaderWhoHoldsMore) {
  server.LimitUnsent(MiB);
  Sailor& hoarder = Board();
  Sailor& reader = Board();
  hoarder.reading = false;
  // The kernel would take several charts for a peer that reads nothing; it is sent one.
  for (int frame = 0; frame < NetPeer::SendRate; ++frame) {
    hoarder.net->Send(CmdChart);
    Frame();
  }
  EXPECT_TRUE(hoarder.connection);

  // A fresh view and more besides in one frame, nearly the bound alone: the reader holds the most, but has
  // just read.
  reader.connection->Player()->Send(RpcChart, {std::string(ChartSize, 'c')});
  reader.connection->Player()->Send(RpcCargo, {std::string(ReaderCargo, 'k')});
  ASSERT_TRUE(RunUntil([&] { return !hoarder.connection; }));
  // What it was sent, it may still read while its socket lingers.
  hoarder.reading = true;
  ASSERT_TRUE(RunUntil([&] {
    return reader.charts == 1 && reader.cargo == ReaderCargo &&
           hoarder.net->GetStatus() == Link::Status::Closed;
  }));
  EXPECT_TRUE(reader.connection);
  EXPECT_EQ(log.CountOf(DropLine), 1);
  EXPECT_EQ(hoarder.charts, 1);
}

TEST_P(UnsentOverTls, WhatAClosedLinksPeerHasNotTakenWithinItsLingerTheKernelGivesBack) {
  Sailor& deaf = Board();
  // Silent too: what it sent would be left unread by the closing socket, whose close would then reset it.
  deaf.reading = deaf.sending = false;
  deaf.connection->Player()->Send(RpcCargo, {std::string(ChartSize, 'k')});
  Frame();
  deaf.connection->Close();
  ASSERT_TRUE(RunUntil([&] { return QueuedToSend(port) > 0; }));
  const SystemTime clock;
  const double closed = clock.Seconds();
  StepUntil([this] { Frame(); }, [&] { return clock.Seconds() - closed > PastTheLinger; }, Patience);
  EXPECT_EQ(QueuedToSend(port), 0u);
}

INSTANTIATE_TEST_SUITE_P(NetThreads, UnsentOverTls, testing::Values(2, 0),
                         [](const auto& info) { return info.param ? "Threaded" : "InTheFrame"; });

}  // namespace
}  // namespace saltmere

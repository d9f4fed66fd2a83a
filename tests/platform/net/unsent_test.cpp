// What a server holds for clients that do not read: a view waits for its last copy to be taken, and all that
// is unsent has a bound, past which the links whose peers have gone longest without reading go first. Over
// TLS, what the kernel holds for a peer counts as unsent too.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <thread>

#include "platform/core/clock.h"
#include "platform/net/net_client.h"
#include "platform/net/net_server.h"
#include "platform/net/openssl_tools.h"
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
// More than a closing socket waits for a peer that takes nothing of what it was sent.
constexpr double PastTheLinger = 3;
// Far less than the kernel keeps what a socket closed without a reset holds for a peer whose window stays
// shut, which is a minute and more, and far more than a reset takes to clear it, even on a machine whose
// every core is busy.
constexpr double Soon = 10;
// A peer that takes this many bytes a second of a cargo of this size needs longer than a closed socket waits
// for one that takes nothing, and less than the most that it waits for one that still takes.
constexpr double SlowPace = 400'000;
constexpr size_t SlowCargo = 1'400'000;
constexpr const char* DropLine = "gonderilenleri okumuyor, baglanti kesildi";

struct Boat : NetObject {
  Boat() : NetObject(1) {}
};

// The far end of a link that takes so many bytes a frame of what it was sent, as a slow link or a kernel that
// makes room now and then does, and reads none of them.
struct Trickle {
  size_t perFrame = 0;
  size_t held = 0;

  void Take() { held -= std::min(held, perFrame); }
};

class TrickleLink final : public Link {
 public:
  explicit TrickleLink(std::shared_ptr<Trickle> peer) : peer(std::move(peer)) {}

  void Receive(std::string& /*bytes*/) override {}
  void Send(std::string_view bytes) override { peer->held += bytes.size(); }
  void Close() override { open = false; }
  Status GetStatus() const override { return open ? Status::Open : Status::Closed; }
  size_t Backlog() override { return peer->held; }
  const std::string& Address() const override { return address; }

 private:
  std::shared_ptr<Trickle> peer;
  std::string address = "127.0.0.1";
  bool open = true;
};

class Unsent : public testing::Test {
 protected:
  struct Player {
    Handle<Connection> connection;
    Handle<Boat> boat;
    // One of the two.
    std::unique_ptr<NetClient> net;
    std::shared_ptr<Trickle> trickle;
    bool reading = true;
    int charts = 0;
    int cargoes = 0;
  };

  Unsent() {
    server.OnCommand(CmdChart, [](NetObject& boat) { boat.Send(RpcChart, {std::string(ChartSize, 'c')}); });
  }

  Player& Join() {
    LinkPair link = MakeMemoryLink("127.0.0.1");
    Player& player = Seat(std::move(link.serverEnd));
    player.net = std::make_unique<NetClient>(clock, std::move(link.clientEnd));
    player.net->RegisterType(1, [] { return std::make_unique<Boat>(); });
    player.net->OnCall(RpcChart, [&player](const JsonText&) { ++player.charts; });
    player.net->OnCall(RpcCargo, [&player](const JsonText&) { ++player.cargoes; });
    Step();
    return player;
  }

  Player& JoinTaking(size_t perFrame) {
    auto trickle = std::make_shared<Trickle>(Trickle{.perFrame = perFrame});
    Player& player = Seat(std::make_unique<TrickleLink>(trickle));
    player.trickle = std::move(trickle);
    Step();
    return player;
  }

  Player& Seat(std::unique_ptr<Link> link) {
    Connection& connection = *server.Accept(std::move(link));
    connection.Admit();
    Player& player = players.emplace_back(Player{.connection = connection, .boat = server.Spawn<Boat>()});
    server.SetPlayer(connection, *player.boat);
    return player;
  }

  // A client that does not read still sends.
  void Step() {
    for (Player& player : players) {
      if (player.net) player.net->Flush();
    }
    time.Advance(1.0 / NetPeer::SendRate);
    clock.BeginFrame();
    server.Receive();
    server.Flush();
    for (Player& player : players) {
      if (player.trickle) {
        player.trickle->Take();
      } else if (player.reading) {
        player.net->Receive();
      }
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

TEST_F(Unsent, PastTheBoundOfThoseAsLongWithoutReadingTheOneThatHoldsTheMostGoesFirstThenTheLongestWithout) {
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

  // Another frame that holds too much drops the one that has gone longest without reading, though another
  // that read since holds more.
  deaf[2]->reading = true;
  Step();
  deaf[2]->reading = false;
  Load(*deaf[2], 700'000);
  Step();
  EXPECT_FALSE(deaf[0]->connection);
  EXPECT_TRUE(deaf[2]->connection && reader.connection);
  EXPECT_EQ(log.CountOf(DropLine), 2);
}

TEST_F(Unsent, PastTheBoundAReaderBehindByAFewViewsStaysWhileAHoarderThatTakesAFewBytesAFrameHolds) {
  constexpr size_t View = 50'000;
  constexpr size_t ViewsBehind = 6;
  constexpr size_t Hoard = 150'000;
  constexpr size_t Bound = 350'000;
  constexpr int Frames = 10;
  // It takes a view a frame, but never catches up: it had nothing left to take last before the hoarder came,
  // and holds more than the hoarder, whose backlog falls too.
  Player& reader = JoinTaking(View);
  Load(reader, ViewsBehind * View);
  const auto keepSending = [&] {
    for (int frame = 0; frame < Frames; ++frame) {
      Load(reader, View);
      Step();
    }
  };
  keepSending();
  Player& hoarder = JoinTaking(16);
  Load(hoarder, Hoard);
  Step();
  const size_t hoarded = hoarder.trickle->held;
  keepSending();
  ASSERT_GT(reader.trickle->held, Hoard);
  ASSERT_LT(hoarder.trickle->held, hoarded);

  server.LimitUnsent(Bound);
  Load(reader, View);
  Step();
  EXPECT_FALSE(hoarder.connection);
  EXPECT_TRUE(reader.connection);
  EXPECT_EQ(log.CountOf(DropLine), 1);
}

// A TLS peer over a socket of its own, with a receive buffer so small that what it does not take stays in the
// server's kernel. It takes only as much as it is told to, and may end its side without reading.
class RawPeer {
 public:
  explicit RawPeer(int port) {
    constexpr int ReceiveBuffer = 16 << 10;
    setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &ReceiveBuffer, sizeof ReceiveBuffer);
    const sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fcntl(descriptor, F_SETFL, O_NONBLOCK);
    SSL_set_fd(ssl.get(), descriptor);
    SSL_set_connect_state(ssl.get());
  }
  ~RawPeer() { close(descriptor); }
  RawPeer(const RawPeer&) = delete;

  // A step of the handshake; true once it is done.
  bool Handshake() { return SSL_do_handshake(ssl.get()) == 1; }
  // Reads until it has taken that many bytes in all, or there are no more for now.
  void TakeUpTo(size_t total) {
    char buffer[16 << 10];
    while (taken < total && !ended) {
      const int count = SSL_read(ssl.get(), buffer, sizeof buffer);
      if (count > 0) {
        taken += static_cast<size_t>(count);
        continue;
      }
      const int error = SSL_get_error(ssl.get(), count);
      if (error == SSL_ERROR_WANT_READ) return;
      ended = true;
      endedCleanly = error == SSL_ERROR_ZERO_RETURN;
    }
  }
  void EndSending() const { shutdown(descriptor, SHUT_WR); }

  size_t Taken() const { return taken; }
  bool Ended() const { return ended; }
  // With the server's last word, after all that it sent, rather than a reset.
  bool EndedCleanly() const { return endedCleanly; }

 private:
  static SSL_CTX* Context() {
    static const OpenSslPtr<SSL_CTX> Made = [] {
      OpenSslPtr<SSL_CTX> context(SSL_CTX_new(TLS_client_method()));
      SSL_CTX_set_min_proto_version(context.get(), TLS1_3_VERSION);
      return context;
    }();
    return Made.get();
  }

  int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  OpenSslPtr<SSL> ssl{SSL_new(Context())};
  size_t taken = 0;
  bool ended = false;
  bool endedCleanly = false;
};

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

  bool RunUntil(const std::function<bool()>& done, double seconds = Patience) {
    return StepUntil([this] { Frame(); }, done, seconds);
  }

  // Then its connection is the newest.
  bool Shake(RawPeer& peer) {
    return RunUntil([&] { return peer.Handshake() && newest; });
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

TEST_P(UnsentOverTls, APeerThatEndsItsSideWithoutReadingLeavesNothingInTheKernel) {
  RawPeer peer(port);
  ASSERT_TRUE(Shake(peer));
  newest->Player()->Send(RpcCargo, {std::string(ChartSize, 'k')});
  ASSERT_TRUE(RunUntil([&] { return QueuedToSend(port) > 0; }));
  peer.EndSending();
  EXPECT_TRUE(RunUntil([&] { return QueuedToSend(port) == 0 && !newest; }, Soon));
}

TEST_P(UnsentOverTls, AClosedLinksPeerThatStillTakesWhatItWasSentGetsAllOfItPastTheFirstLinger) {
  RawPeer peer(port);
  ASSERT_TRUE(Shake(peer));
  newest->Player()->Send(RpcCargo, {std::string(SlowCargo, 'k')});
  Frame();
  newest->Close();
  const SystemTime wall;
  const double closed = wall.Seconds();
  ASSERT_TRUE(RunUntil([&] {
    peer.TakeUpTo(static_cast<size_t>(SlowPace * (wall.Seconds() - closed)));
    return peer.Ended();
  }));
  EXPECT_TRUE(peer.EndedCleanly());
  EXPECT_GT(peer.Taken(), SlowCargo);
  EXPECT_GT(wall.Seconds() - closed, PastTheLinger);
}

INSTANTIATE_TEST_SUITE_P(NetThreads, UnsentOverTls, testing::Values(2, 0),
                         [](const auto& info) { return info.param ? "Threaded" : "InTheFrame"; });

}  // namespace
}  // namespace saltmere

// A server whose connections are read and written on network threads, and real TLS clients.
#include <gmock/gmock.h>

#include <deque>
#include <map>

#include "platform/core/random.h"
#include "platform/net/link_threads.h"
#include "platform/net/net_client.h"
#include "platform/net/net_server.h"
#include "platform/net/tls_link.h"
#include "support/listening_server.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using namespace std::string_literals;

constexpr Command<int, std::string> CmdNumbered{"CmdNumbered", Sender::Owner};
constexpr Command<std::string, std::string, std::string, std::string, std::string> CmdCargo{"CmdCargo",
                                                                                            Sender::Owner};
constexpr Call<int, std::string> RpcEcho{"RpcEcho", Audience::Owner};
constexpr int NetThreads = 2;
constexpr size_t LongText = 60'000;

struct Boat : NetObject {
  Boat() : NetObject(1) {}
  Sender Rights() const override { return rights; }
  Sender rights = Sender::Owner;
};

// Keeps the network threads from taking what the frames hand them, for as long as it lives.
struct HeldThreads {
  HeldThreads() { LinkThreads::Hold(true); }
  ~HeldThreads() { LinkThreads::Hold(false); }
  HeldThreads(const HeldThreads&) = delete;
};

class NetThreadsTest : public testing::Test, protected ListeningServer {
 protected:
  struct Sailor {
    std::unique_ptr<NetClient> net;
    std::vector<int> echoes;
    size_t echoedBytes = 0;
    bool reading = true;
    Handle<Connection> connection;
    int64_t id = 0;
  };

  NetThreadsTest() : ListeningServer(NetThreads) {
    server.connected.Connect([this](Connection& connection) {
      arrived.push_back(connection);
      if (!admit) return;
      connection.Admit();
      server.SetPlayer(connection, server.Spawn<Boat>());
    });
    server.OnCommand(CmdNumbered, [this](NetObject& boat, int number, const std::string& text) {
      heard[boat.Owner()->Id()].push_back(number);
      if (echo) boat.Send(RpcEcho, number, text);
    });
    server.OnCommand(CmdCargo, [this](NetObject& boat, const std::string& a, const std::string& b,
                                      const std::string& c, const std::string& d, const std::string& e) {
      cargo[boat.Owner()->Id()] += a.size() + b.size() + c.size() + d.size() + e.size();
    });
  }

  Sailor& Board() {
    Sailor& sailor = sailors.emplace_back();
    sailor.net = std::make_unique<NetClient>(clock, Dial());
    sailor.net->RegisterType(1, [] { return std::make_unique<Boat>(); });
    sailor.net->OnCall(RpcEcho, [&sailor](int number, const std::string& text) {
      sailor.echoes.push_back(number);
      sailor.echoedBytes += text.size();
    });
    EXPECT_TRUE(RunUntil([&] { return sailor.net->Player() != nullptr; }));
    sailor.connection = arrived.back();
    sailor.id = sailor.connection->Id();
    return sailor;
  }

  void Frame() {
    for (Sailor& sailor : sailors) {
      if (!sailor.reading) continue;
      sailor.net->Receive();
      sailor.net->Flush();
    }
    time.Advance(1.0 / NetPeer::SendRate);
    clock.BeginFrame();
    server.Receive();
    server.Flush();
  }

  bool RunUntil(const std::function<bool()>& done) {
    return WaitUntil(
        [&] {
          Frame();
          return done();
        },
        60);
  }

  bool echo = true;
  bool admit = true;
  std::map<int64_t, size_t> cargo;
  std::vector<Handle<Connection>> arrived;
  std::map<int64_t, std::vector<int>> heard;
  std::deque<Sailor> sailors;
};

std::vector<int> Numbers(int count) {
  std::vector<int> numbers(count);
  for (int i = 0; i < count; ++i) numbers[i] = i;
  return numbers;
}

TEST_F(NetThreadsTest, EveryConnectionsMessagesArriveWholeAndInOrderBothWays) {
  constexpr int Crew = 8;
  constexpr int Commands = 240;
  for (int i = 0; i < Crew; ++i) Board();
  Random random(7);
  // Texts from nothing to most of a wire string, so that messages straddle reads and fill the threads.
  for (int sent = 0; sent < Commands;) {
    for (int burst = 0; burst < 12; ++burst, ++sent) {
      for (Sailor& sailor : sailors) {
        const auto length = static_cast<size_t>(random.Range(0, static_cast<int>(LongText)));
        ASSERT_TRUE(sailor.net->Send(CmdNumbered, sent, std::string(length, 'a' + sent % 26)));
      }
    }
    Frame();
  }
  ASSERT_TRUE(RunUntil([&] {
    return std::all_of(sailors.begin(), sailors.end(),
                       [](const Sailor& sailor) { return sailor.echoes.size() >= Commands; });
  }));
  for (const Sailor& sailor : sailors) {
    EXPECT_EQ(heard[sailor.id], Numbers(Commands));
    EXPECT_EQ(sailor.echoes, Numbers(Commands));
  }
  EXPECT_EQ(log.CountOf("GUVENLIK"), 0);
}

TEST_F(NetThreadsTest, ABadLengthClosesItsConnectionAlone) {
  Sailor& bystander = Board();
  for (const std::string& bytes : {"\xFF\xFF\xFF\x7F\x09\0"s, "\1\0\0\0\x09"s}) {
    Sailor& liar = Board();
    // A sound message first: it is still handled, and what follows the bad length is not.
    liar.net->Send(CmdNumbered, 1, "önce");
    liar.net->Flush();
    liar.net->GetLink().Send(bytes + std::string(100'000, 'x'));
    ASSERT_TRUE(RunUntil([&] { return liar.net->GetStatus() == Link::Status::Closed; }));
    EXPECT_FALSE(liar.connection);
    EXPECT_THAT(heard[liar.id], testing::ElementsAre(1));
  }
  EXPECT_EQ(log.CountOf("gecersiz mesaj boyu, baglanti kesildi"), 2);

  bystander.net->Send(CmdNumbered, 5, "hâlâ burada");
  ASSERT_TRUE(RunUntil([&] { return !bystander.echoes.empty(); }));
  EXPECT_TRUE(bystander.connection);
}

TEST_F(NetThreadsTest, AReaderWhoStallsIsDroppedAndCostsTheOthersNothing) {
  Sailor& stalled = Board();
  Sailor& reader = Board();
  stalled.reading = false;
  const std::string text(LongText, 'z');
  size_t sent = 0;
  int frames = 0;
  for (; stalled.connection && frames < 3 * NetPeer::SendRate; ++frames) {
    for (int i = 0; i < 16; ++i) stalled.connection->Player()->Send(RpcEcho, i, text);
    reader.connection->Player()->Send(RpcEcho, frames, text);
    sent += text.size();
    Frame();
    // The reader has each frame's echo before the next frame, however slow the threads: what the stalled
    // one leaves unread holds him back in nothing.
    ASSERT_TRUE(WaitUntil([&] {
      reader.net->Receive();
      return reader.echoedBytes == sent;
    })) << frames;
  }
  EXPECT_FALSE(stalled.connection);
  EXPECT_EQ(log.CountOf("gonderilenleri okumuyor, baglanti kesildi"), 1);
  // About 12 MiB beyond what the sockets hold: soon, and long before its silence would have counted.
  EXPECT_LT(frames, 2 * NetPeer::SendRate);
  EXPECT_TRUE(reader.connection);
}

TEST_F(NetThreadsTest, FramesThatPileUpWhileAThreadLagsLeaveInOrderAndBeforeTheClose) {
  constexpr int Crew = 4;
  constexpr int Frames = 5;
  for (int i = 0; i < Crew; ++i) Board();
  {
    const HeldThreads held;
    // One frame may still be taken before the threads stop; the others wait for them, each behind the last.
    for (int frame = 0; frame < Frames; ++frame) {
      for (Sailor& sailor : sailors)
        sailor.connection->Player()->Send(RpcEcho, frame, std::string(5'000, 'h'));
      if (frame == Frames - 1) sailors.front().connection->Close();
      server.Receive();
      server.Flush();
    }
  }
  Sailor& leaving = sailors.front();
  ASSERT_TRUE(RunUntil([&] {
    return leaving.net->GetStatus() == Link::Status::Closed &&
           std::all_of(sailors.begin() + 1, sailors.end(),
                       [](const Sailor& sailor) { return sailor.echoes.size() >= Frames; });
  }));
  // Its last words came before the end.
  EXPECT_EQ(leaving.echoes, Numbers(Frames));
  for (const Sailor& sailor : sailors) EXPECT_EQ(sailor.echoes, Numbers(Frames));
}

TEST_F(NetThreadsTest, AStrangerMaySayLittleAndOnlyAModeratorALot) {
  admit = false;
  auto stranger = Dial();
  std::string ignored;
  ASSERT_TRUE(RunUntil([&] {
    stranger->Receive(ignored);
    return !arrived.empty();
  }));
  // Beyond 4 KiB, and only the start of it: the length alone is enough to close the link.
  stranger->Send(std::string("\x89\x13\0\0\x01\0", 6) + std::string(100, 'x'));
  ASSERT_TRUE(RunUntil([&] {
    stranger->Receive(ignored);
    return stranger->GetStatus() == Link::Status::Closed;
  }));
  EXPECT_FALSE(arrived.back());
  EXPECT_EQ(log.CountOf("gecersiz mesaj boyu, baglanti kesildi"), 1);

  // Five wire strings of 60,000 bytes: more than a player's message may hold.
  admit = true;
  const std::string piece(LongText, 'k');
  Sailor& moderator = Board();
  Sailor& player = Board();
  static_cast<Boat*>(moderator.connection->Player())->rights = Sender::Moderator;
  Frame();
  for (Sailor* sailor : {&moderator, &player}) {
    ASSERT_TRUE(sailor->net->Send(CmdCargo, piece, piece, piece, piece, piece));
    sailor->net->Flush();
  }
  ASSERT_TRUE(RunUntil([&] { return cargo[moderator.id] == 5 * LongText && !player.connection; }));
  EXPECT_EQ(cargo[player.id], 0u);
  EXPECT_EQ(log.CountOf("gecersiz mesaj boyu, baglanti kesildi"), 2);
  EXPECT_TRUE(moderator.connection);
}

}  // namespace
}  // namespace saltmere

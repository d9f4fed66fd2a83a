// A server whose connections are read and written on network threads, and real TLS clients.
#include <gmock/gmock.h>

#include <deque>
#include <map>
#include <thread>

#include "platform/core/random.h"
#include "platform/net/net_client.h"
#include "platform/net/net_server.h"
#include "platform/net/tls_link.h"
#include "support/log_capture.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using namespace std::string_literals;

constexpr Command<int, std::string> CmdNumbered{"CmdNumbered", Sender::Owner};
constexpr Call<int, std::string> RpcEcho{"RpcEcho", Audience::Owner};
constexpr int NetThreads = 2;
constexpr size_t LongText = 60'000;

struct Boat : NetObject {
  Boat() : NetObject(1) {}
};

class NetThreadsTest : public testing::Test {
 protected:
  struct Sailor {
    std::unique_ptr<NetClient> net;
    std::vector<int> echoes;
    size_t echoedBytes = 0;
    bool reading = true;
    Handle<Connection> connection;
    int64_t id = 0;
  };

  NetThreadsTest() {
    std::string failure;
    auto listener = ListenTls("127.0.0.1", 0, keys, failure, {}, NetThreads);
    EXPECT_TRUE(listener) << failure;
    port = listener->Port();
    server.Listen(std::move(listener));
    server.connected.Connect([this](Connection& connection) {
      connection.Admit();
      server.SetPlayer(connection, server.Spawn<Boat>());
      arrived.push_back(connection);
    });
    server.OnCommand(CmdNumbered, [this](NetObject& boat, int number, const std::string& text) {
      heard[boat.Owner()->Id()].push_back(number);
      if (echo) boat.Send(RpcEcho, number, text);
    });
  }

  Sailor& Board() {
    Sailor& sailor = sailors.emplace_back();
    sailor.net = std::make_unique<NetClient>(clock, ConnectTls("127.0.0.1", port, keys.fingerprint));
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

  const ServerKeys keys = ServerKeys::Generate();
  LogCapture log;
  FakeTime time{0};
  FrameClock clock{time};
  NetServer server{clock};
  int port = 0;
  bool echo = true;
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
    // At the pace of a real server, so that the threads keep up with what they are handed.
    std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / NetPeer::SendRate));
  }
  EXPECT_FALSE(stalled.connection);
  EXPECT_EQ(log.CountOf("gonderilenleri okumuyor, baglanti kesildi"), 1);
  // About 12 MiB beyond what the sockets hold: soon, and long before its silence would have counted.
  EXPECT_LT(frames, 2 * NetPeer::SendRate);
  ASSERT_TRUE(RunUntil([&] { return reader.echoedBytes == sent; }));
  EXPECT_TRUE(reader.connection);
}

}  // namespace
}  // namespace saltmere

// How a server keeps the links that finished TLS and never logged in in check: a bound in all, the
// descriptors that the saves need, and no cost to the frame while they say nothing.
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <deque>

#include "platform/core/record.h"
#include "platform/core/save_folder.h"
#include "platform/net/net_server.h"
#include "platform/net/tls_link.h"
#include "support/listening_server.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using Status = Link::Status;

struct Greeting {
  static constexpr uint16_t MessageType = 2;
  int number = 0;

  RECORD_FIELDS(number);
};

// A server whose listener has room for few strangers, and the clients who call it, each from an address of
// its own.
class StrangersTest : public testing::TestWithParam<int>, protected ListeningServer {
 protected:
  static constexpr int MaxStrangers = 4;

  StrangersTest() : ListeningServer(GetParam(), {.maxStrangers = MaxStrangers}) {
    server.connected.Connect([this](Connection& connection) { arrived.emplace_back(connection); });
  }

  struct Caller {
    std::unique_ptr<TlsLink> link;
    Handle<Connection> connection;
    std::string heard;
  };

  Caller& Call() {
    const int next = Count(callers);
    Caller& caller = callers.emplace_back();
    caller.link = Dial("127.0.1." + std::to_string(1 + next));
    const size_t before = arrived.size();
    EXPECT_TRUE(RunUntil([&] { return arrived.size() > before; }));
    if (arrived.size() > before) caller.connection = arrived.back();
    return caller;
  }

  void Frame() {
    for (Caller& caller : callers) {
      if (caller.link) caller.link->Receive(caller.heard);
    }
    time.Advance(1.0 / NetPeer::SendRate);
    clock.BeginFrame();
    server.Receive();
    server.Flush();
  }

  bool RunUntil(const std::function<bool()>& done) {
    return WaitUntil([&] {
      Frame();
      return done();
    });
  }

  bool Gone(const Caller& caller) const { return caller.link->GetStatus() == Status::Closed; }

  std::vector<Handle<Connection>> arrived;
  std::deque<Caller> callers;
};

// A newcomer pushes out the oldest stranger, of another address, and never one who logged in, however long
// ago that was.
TEST_P(StrangersTest, PastTheBoundTheOldestStrangerGivesWayAndNeverAPlayer) {
  Caller& player = Call();
  player.connection->Admit();
  for (int i = 0; i < MaxStrangers; ++i) Call();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(log.Has("GUVENLIK"));
  EXPECT_TRUE(std::none_of(callers.begin(), callers.end(), [&](const Caller& c) { return Gone(c); }));

  Call();
  ASSERT_TRUE(RunUntil([&] { return Gone(callers[1]); }));
  EXPECT_FALSE(callers[1].connection) << "its connection went with it";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(Gone(player));
  for (size_t i = 2; i < callers.size(); ++i) EXPECT_FALSE(Gone(callers[i])) << i;

  // Again, with the next oldest; the player still stays and still talks.
  Call();
  ASSERT_TRUE(RunUntil([&] { return Gone(callers[2]); }));
  player.connection->Send(Greeting{7});
  ASSERT_TRUE(RunUntil([&] { return !player.heard.empty(); }));
  EXPECT_FALSE(Gone(player));
  EXPECT_EQ(server.Connections().CountAlive(), 1 + MaxStrangers);
  EXPECT_EQ(log.CountOf("GUVENLIK"), 1) << "a line a minute";
  EXPECT_TRUE(
      log.Has("Saltmere GUVENLIK: giris yapmamis baglantilar 4 sinirinda; son satirdan beri en eski 1 tanesi "
              "yeni gelenlere yer acmak icin kesildi"));
}

INSTANTIATE_TEST_SUITE_P(NetThreads, StrangersTest, testing::Values(2, 0),
                         [](const auto& info) { return info.param ? "Threaded" : "InTheFrame"; });

class IdleStrangersTest : public StrangersTest {};

// Strangers who finish TLS and say nothing, or the first bytes of a length, are neither read nor flushed in
// a frame; a player is flushed in each, and its silence is still timed.
TEST_P(IdleStrangersTest, AStrangerWhoSaysNothingCostsTheFrameNothing) {
  constexpr int Idle = 3;
  Caller& player = Call();
  player.connection->Admit();
  const double admitted = clock.Time();
  for (int i = 0; i < Idle; ++i) Call();
  callers.back().link->Send(std::string_view("\x06\x00", 2));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(server.LastVisits().read, 0);
  EXPECT_EQ(server.LastVisits().flushed, 1);

  // One that speaks is read in that frame, and one that is sent something is flushed in it.
  callers[1].link->Send(std::string_view("\x06\x00\x00\x00\xff\xff\x00\x00\x00\x00", 10));
  ASSERT_TRUE(RunUntil([&] { return server.LastVisits().read == 1; }));
  EXPECT_TRUE(RunUntil([&] { return Gone(callers[1]); })) << "an unknown message closes it";
  callers[2].connection->Send(Greeting{7});
  Frame();
  EXPECT_EQ(server.LastVisits().flushed, 2);
  ASSERT_TRUE(RunUntil([&] { return !callers[2].heard.empty(); }));
  // Until its thread has seen that the peer took it all.
  EXPECT_TRUE(RunUntil([&] { return server.LastVisits().flushed == 1; }));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(server.LastVisits().read, 0);
  EXPECT_EQ(server.LastVisits().flushed, 1);

  // A stranger who hangs up is gone in the frame that hears it.
  callers[3].link.reset();
  EXPECT_TRUE(RunUntil([&] { return !callers[3].connection; }));

  // Silence closes an admitted connection after its 30 s, and never a stranger, which the login's own
  // time-out is for.
  ASSERT_TRUE(RunUntil([&] { return Gone(player); }));
  EXPECT_GT(clock.Time() - admitted, NetPeer::SilenceLimit);
  EXPECT_LT(clock.Time() - admitted, NetPeer::SilenceLimit + 1);
  EXPECT_FALSE(Gone(callers[2]));
  EXPECT_TRUE(log.Has("yanit vermiyor"));
}

// What one read does not take waits for the next frame, with no new word from the socket: a player's long
// message still arrives whole.
TEST_P(IdleStrangersTest, WhatOneReadLeavesIsReadInTheFramesAfter) {
  constexpr size_t Body = 200 << 10;
  Caller& player = Call();
  player.connection->Admit();
  for (int i = 0; i < 3; ++i) Frame();
  const auto length = static_cast<uint32_t>(sizeof(uint16_t) + Body);
  std::string message(sizeof length, '\0');
  std::memcpy(message.data(), &length, sizeof length);
  message += std::string_view("\xff\xff", 2);
  message.append(Body, 'x');
  player.link->Send(message);
  EXPECT_TRUE(RunUntil([&] { return log.Has("bozuk mesaj"); })) << "an unknown message, once it is whole";
  EXPECT_TRUE(RunUntil([&] { return Gone(player); }));
}

INSTANTIATE_TEST_SUITE_P(NetThreads, IdleStrangersTest, testing::Values(2, 0),
                         [](const auto& info) { return info.param ? "Threaded" : "InTheFrame"; });

// In a child whose descriptors are few, players fill every link that the reserve leaves; the rest are turned
// away with a line in the log, and a save still has the files that it needs.
TEST(DescriptorReserveTest, NewcomersAreTurnedAwayBeforeASaveIsShortOfADescriptor) {
  constexpr int Descriptors = 256;
  constexpr int Callers = 260;
  const TempDir folder;
  const ServerKeys keys = ServerKeys::Generate();
  int toChild[2];
  int toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(toChild[1]);
    close(toParent[0]);
    const rlimit few{Descriptors, Descriptors};
    setrlimit(RLIMIT_NOFILE, &few);
    std::string failure;
    auto listener = ListenTls("127.0.0.1", 0, keys, failure, {}, 2);
    if (!listener) _exit(10);
    const int port = listener->Port();
    if (write(toParent[1], &port, sizeof port) != sizeof port) _exit(13);
    std::vector<std::unique_ptr<Link>> held;
    char done = 0;
    for (;;) {
      listener->Poll();
      while (auto link = listener->Accept()) {
        link->Admitted();
        held.push_back(std::move(link));
      }
      listener->Flush();
      pollfd wake{toChild[0], POLLIN, 0};
      if (poll(&wake, 1, 2) > 0 && read(toChild[0], &done, 1) == 1) break;
    }
    std::erase_if(held, [](const auto& link) { return link->GetStatus() == Status::Closed; });
    const int kept = Count(held);
    if (write(toParent[1], &kept, sizeof kept) != sizeof kept) _exit(13);
    auto saves = SaveFolder::Open(folder.Path(), failure, false);
    if (!saves) _exit(11);
    for (int i = 0; i < 40; ++i)
      saves->Write("accounts/" + std::to_string(i) + ".json", [] { return std::string("{}"); }, {});
    _exit(saves->Drain() ? 0 : 12);
  }
  close(toChild[0]);
  close(toParent[1]);
  int port = 0;
  ASSERT_EQ(read(toParent[0], &port, sizeof port), sizeof port);
  // A few at a time, so that only the reserve, and not the bound of handshakes, turns any away.
  constexpr int Batch = 16;
  std::deque<std::unique_ptr<TlsLink>> callers;
  std::string heard;
  for (int i = 0; i < Callers; i += Batch) {
    for (int j = 0; j < Batch; ++j) callers.push_back(ConnectTls("127.0.0.1", port, keys.fingerprint));
    EXPECT_TRUE(WaitUntil([&] {
      for (auto& caller : callers) caller->Receive(heard);
      return std::none_of(callers.begin(), callers.end(),
                          [](const auto& caller) { return caller->GetStatus() == Status::Connecting; });
    }));
  }
  const int open = static_cast<int>(std::count_if(callers.begin(), callers.end(), [](const auto& caller) {
    return caller->GetStatus() == Status::Open;
  }));
  char done = 1;
  ASSERT_EQ(write(toChild[1], &done, 1), 1);
  int kept = 0;
  ASSERT_EQ(read(toParent[0], &kept, sizeof kept), sizeof kept);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "every save landed";
  EXPECT_EQ(kept, open);
  EXPECT_GT(kept, Descriptors / 2);
  // The least reserve, and those that the child had open before it listened.
  EXPECT_LE(kept, Descriptors - 64);
}

}  // namespace
}  // namespace saltmere

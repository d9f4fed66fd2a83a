// How a server keeps the links that finished TLS and never logged in in check: a bound in all, the
// descriptors that the saves need, and no cost to the frame while they say nothing.
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/record.h"
#include "platform/core/save_folder.h"
#include "platform/net/net_server.h"
#include "platform/net/stranger_gate.h"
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

// The gate alone, on a clock of its own: which stranger gives way, and what a newcomer is told.
class GateTest : public testing::Test {
 protected:
  static constexpr int Descriptors = 128;
  static constexpr int Strangers = 8;

  // A stranger's link, which only notes how it ended.
  struct Stranger final : Link {
    explicit Stranger(StrangerGate::Pass pass) : pass(std::move(pass)) {}
    void Receive(std::string&) override {}
    void Send(std::string_view) override {}
    void Close() override { status = Status::Closed; }
    // Its descriptor goes at once.
    void Reset() override {
      status = Status::Closed;
      reset = true;
      socket.Closed();
    }
    Status GetStatus() const override { return status; }
    size_t Backlog() override { return 0; }
    const std::string& Address() const override { return pass.Address(); }
    void Vouched() override { pass.Vouched(); }
    void Admitted() override { pass.Admitted(); }

    StrangerGate::Pass pass;
    OpenSocket socket;
    Status status = Status::Open;
    bool reset = false;
  };

  // Accepted at `began`; its handshake ends at `opened`, unless that is left for later.
  Stranger* Arrive(double began, std::optional<double> opened, Refusal* told = nullptr) {
    OpenSocket socket = gate.CountSocket();
    Refusal refused;
    std::optional<StrangerGate::Pass> pass =
        gate.Enter("10.0.0." + std::to_string(++arrived), refused, began);
    if (told) *told = refused;
    if (!pass) return nullptr;
    const uint64_t key = ++lastHandshake;
    gate.Began(key, pass->Key(), began, pass->OnlyTold());
    auto& link = links.emplace_back(std::make_unique<Stranger>(std::move(*pass)));
    link->socket = std::move(socket);
    handshakes[key] = link.get();
    if (opened) Open(key, *opened);
    return link.get();
  }

  void Open(uint64_t handshake, double at) {
    gate.Settle(at);
    gate.Opened(handshake, *handshakes.at(handshake));
  }

  int Remaining() const {
    return static_cast<int>(std::count_if(
        links.begin(), links.end(), [](const auto& link) { return link->status == Link::Status::Open; }));
  }

  std::vector<uint64_t> dropped;
  StrangerGate gate{TlsLimits{.maxHandshakes = Strangers, .maxStrangers = Strangers}, Descriptors,
                    [this](uint64_t key) { dropped.push_back(key); }};
  std::deque<std::unique_ptr<Stranger>> links;
  std::map<uint64_t, Stranger*> handshakes;
  int arrived = 0;
  uint64_t lastHandshake = 0;
};

// The admission is asked with the whole address, its keys and what is open from the line and from its /48,
// while the pass keeps the whole address; a pass that leaves gives its place back.
TEST_F(GateTest, TheAdmissionCountsAnAddressByItsLineAndItsBlock) {
  OpenFrom asked;
  std::string askedAddress;
  AddressKeys askedKeys;
  gate.SetAdmission([&](const std::string& address, const AddressKeys& keys, OpenFrom open) {
    asked = open;
    askedAddress = address;
    askedKeys = keys;
    return Admission{};
  });
  std::deque<StrangerGate::Pass> held;
  const auto enter = [&](const std::string& address) {
    Refusal refused;
    std::optional<StrangerGate::Pass> pass = gate.Enter(address, refused, 0);
    if (pass) held.push_back(std::move(*pass));
    return std::pair(asked.line, asked.wide);
  };
  EXPECT_EQ(enter("2001:db8:1:2::1"), std::pair(1, 1));
  EXPECT_EQ(enter("2001:db8:1:2:ffff::9"), std::pair(2, 2));
  EXPECT_EQ(askedAddress, "2001:db8:1:2:ffff::9");
  EXPECT_EQ(askedKeys.line, "2001:db8:1:2::/64");
  EXPECT_EQ(askedKeys.wide, "2001:db8:1::/48");
  EXPECT_EQ(enter("2001:db8:1:3::1"), std::pair(1, 3));
  EXPECT_EQ(enter("2001:db8:2:2::1"), std::pair(1, 1));
  EXPECT_EQ(enter("10.0.0.1"), std::pair(1, 1));
  EXPECT_EQ(enter("::ffff:10.0.0.1"), std::pair(2, 1));
  EXPECT_EQ(askedKeys.line, "10.0.0.1");
  EXPECT_EQ(askedKeys.wide, "");
  EXPECT_EQ(enter("10.0.0.2"), std::pair(1, 1));
  EXPECT_EQ(held[1].Address(), "2001:db8:1:2:ffff::9");
  held.clear();
  EXPECT_EQ(enter("2001:db8:1:2::1"), std::pair(1, 1));
}

// A peer whose address is refused is only told so: it ends nobody's handshake when they are full, and once
// told it takes no stranger's place.
TEST_F(GateTest, ARefusedPeerCostsNobodyElseTheirPlace) {
  // Those who come after the first strangers and handshakes are refused.
  gate.SetAdmission([this](const std::string&, const AddressKeys&, OpenFrom) {
    return arrived > 2 * Strangers ? Admission{Admission::Refuse, "Yasakli."} : Admission{};
  });
  for (int i = 0; i < Strangers; ++i) Arrive(0, 0);
  for (int i = 0; i < Strangers; ++i) Arrive(0.1, std::nullopt);
  ASSERT_EQ(gate.Handshakes(), Strangers);
  Refusal told;
  EXPECT_EQ(Arrive(0.2, std::nullopt, &told), nullptr) << "reset rather than end another's handshake";
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(gate.Handshakes(), Strangers);

  // With a handshake's room, it is let in to be told, and its opening pushes out none of the strangers.
  gate.Ended(lastHandshake);
  ASSERT_NE(Arrive(0.3, 0.4, &told), nullptr);
  EXPECT_EQ(told, "Yasakli.");
  for (int i = 0; i < Strangers; ++i) EXPECT_EQ(links[i]->status, Link::Status::Open) << i;

  // Near the descriptors' limit, where a newcomer needs a stale one to give way, it is reset, and the stale
  // handshakes and strangers stay; its admission heard that there was no room to tell it.
  bool roomToTell = true;
  gate.SetAdmission([&](const std::string&, const AddressKeys&, OpenFrom open) {
    roomToTell = open.roomToTell;
    return Admission{Admission::Refuse, "Yasakli."};
  });
  std::vector<OpenSocket> closing;
  while (gate.OpenSockets() < gate.GetBounds().crowded) closing.push_back(gate.CountSocket());
  EXPECT_EQ(Arrive(5, std::nullopt, &told), nullptr);
  EXPECT_FALSE(roomToTell);
  EXPECT_TRUE(dropped.empty());
  for (int i = 0; i < Strangers; ++i) EXPECT_EQ(links[i]->status, Link::Status::Open) << i;
}

// The oldest is the one that opened first, not the one accepted first: a slow handshake that has just ended
// does not keep a newcomer out while others have waited for seconds.
TEST_F(GateTest, StrangersAgeFromTheirOpening) {
  Stranger* slow = Arrive(0, std::nullopt);
  Stranger* waited = Arrive(0.1, 0.2);
  Open(1, 5);
  EXPECT_TRUE(gate.MakeRoom(5.5));
  EXPECT_TRUE(waited->reset) << "reset, so that its descriptor goes at once";
  EXPECT_EQ(slow->status, Link::Status::Open);
  EXPECT_FALSE(gate.MakeRoom(5.6)) << "the one left opened too lately";
}

// One vouched for outlasts any flood of plain strangers, and a flood that vouches is held to a bound of
// its own: past it, one waits among the others until a vouched one has had its grace.
TEST_F(GateTest, OneWhoPassedTheVersionCheckIsPushedOutLastAndOnlyAfterAGrace) {
  const int vouchedBound = gate.GetBounds().vouched;
  ASSERT_EQ(vouchedBound, 2);
  Stranger* login = Arrive(0, 0.01);
  login->Vouched();
  for (int i = 0; i < 10 * Strangers; ++i) Arrive(0.02 + i * 0.001, 0.02 + i * 0.001);
  EXPECT_EQ(login->status, Link::Status::Open);
  EXPECT_EQ(Remaining(), 1 + Strangers);

  Stranger* second = Arrive(0.2, 0.2);
  second->Vouched();
  Stranger* third = Arrive(0.3, 0.3);
  third->Vouched();
  for (int i = 0; i < Strangers; ++i) Arrive(0.4, 0.4);
  EXPECT_EQ(second->status, Link::Status::Open);
  EXPECT_TRUE(third->reset) << "the bound of those vouched for was full";

  // Near the descriptors' limit, stale plain strangers go before vouched ones, which go after their grace.
  EXPECT_FALSE(gate.MakeRoom(1));
  for (int i = 0; i < Strangers; ++i) EXPECT_TRUE(gate.MakeRoom(5.1));
  EXPECT_EQ(login->status, Link::Status::Open);
  EXPECT_TRUE(gate.MakeRoom(5.1));
  EXPECT_TRUE(login->reset) << "the oldest vouched for";
  EXPECT_FALSE(gate.MakeRoom(5.1)) << "the other is within its grace";
  EXPECT_EQ(second->status, Link::Status::Open);
}

// Players are counted when admitted, and strangers pushed out, or closing, do not count among them: the
// newcomer is told that the server is full exactly when players fill their share.
TEST_F(GateTest, NewcomersAreToldTheServerIsFullOnlyWhenPlayersFillTheirShare) {
  const int players = gate.GetBounds().players;
  ASSERT_GT(players, 0);
  // A flood pushes out many, whose passes live on until their connections are freed.
  for (int i = 0; i < 3 * Strangers; ++i) Arrive(i * 0.01, i * 0.01);
  for (auto& link : links) link->socket.Closed();
  for (int i = 0; i < players; ++i) {
    Refusal told;
    Stranger* player = Arrive(1, 1, &told);
    ASSERT_TRUE(player);
    EXPECT_FALSE(told) << i;
    player->Admitted();
  }
  EXPECT_EQ(gate.Players(), players);
  Refusal told;
  ASSERT_TRUE(Arrive(2, 2, &told));
  EXPECT_EQ(told, "Sunucu şu an dolu. Biraz sonra tekrar dene.");

  // Told so, it is a stranger like any other, whom newcomers push out in turn.
  Stranger* full = links.back().get();
  for (int i = 0; i < 2 * Strangers && !full->reset; ++i) Arrive(2.1, 2.1);
  EXPECT_TRUE(full->reset);

  // One leaves, and the next is welcome again.
  links[3 * Strangers]->pass = {};
  told.reset();
  ASSERT_TRUE(Arrive(3, 3, &told));
  EXPECT_FALSE(told);
}

// Every socket open counts, also those that no pass holds any more because they are closing: near the
// limit a newcomer needs a stale stranger to give way, and at it none is let in.
TEST_F(GateTest, SocketsThatAreClosingKeepTheReserve) {
  const StrangerGate::Bounds bounds = gate.GetBounds();
  ASSERT_LT(bounds.crowded, bounds.links);
  std::vector<OpenSocket> closing;
  while (gate.OpenSockets() < bounds.crowded) closing.push_back(gate.CountSocket());
  EXPECT_EQ(Arrive(0, std::nullopt), nullptr) << "nobody to give way";
  EXPECT_EQ(gate.OpenSockets(), bounds.crowded) << "the newcomer's socket left the count with it";
  closing.pop_back();
  Stranger* waiting = Arrive(0, 0);
  ASSERT_TRUE(waiting);
  EXPECT_EQ(Arrive(0.5, std::nullopt), nullptr) << "one that has not waited long stays";
  Stranger* newcomer = Arrive(2, std::nullopt);
  ASSERT_TRUE(newcomer);
  EXPECT_TRUE(waiting->reset);
  while (gate.OpenSockets() < bounds.links) closing.push_back(gate.CountSocket());
  EXPECT_EQ(Arrive(10, std::nullopt), nullptr) << "even with a stale handshake to end";
  EXPECT_TRUE(dropped.empty());
}

// A listener in a child process whose descriptors are few, with a pipe each way: the child tells its port
// and, once told that the callers are done, what it counted, and ends with a status of its own.
class FewDescriptorsTest : public testing::Test {
 protected:
  static constexpr int Descriptors = 256;
  // Few at a time, so that only the reserve, and not the bound of handshakes, turns any away.
  static constexpr int Batch = 16;

  ~FewDescriptorsTest() override {
    for (const int end : {toChild[1], toParent[0]}) {
      if (end >= 0) close(end);
    }
  }

  // Runs `body(listener)` in the child, which returns its exit status; returns the child's port.
  template <typename Body>
  int Fork(Body&& body) {
    EXPECT_EQ(pipe(toChild), 0);
    EXPECT_EQ(pipe(toParent), 0);
    child = fork();
    if (child == 0) {
      // The log's writing thread is the parent's alone, and may have held its lock at the fork: the child
      // writes its lines itself.
      Log::Redirect([](Log::Level, std::string_view line) {
        const std::string text = std::string(line) + "\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
      });
      close(toChild[1]);
      close(toParent[0]);
      const rlimit few{Descriptors, Descriptors};
      setrlimit(RLIMIT_NOFILE, &few);
      std::string failure;
      auto listener = ListenTls("127.0.0.1", 0, keys, failure, {}, 2);
      if (!listener) _exit(10);
      const int port = listener->Port();
      if (write(toParent[1], &port, sizeof port) != sizeof port) _exit(13);
      _exit(body(*listener));
    }
    close(toChild[0]);
    close(toParent[1]);
    int port = 0;
    EXPECT_EQ(read(toParent[0], &port, sizeof port), sizeof port);
    return port;
  }

  // In the child: whether the callers are done, after a short wait.
  bool CallersDone() const {
    pollfd wake{toChild[0], POLLIN, 0};
    char done = 0;
    return poll(&wake, 1, 2) > 0 && read(toChild[0], &done, 1) == 1;
  }
  // In the child, once the callers are done: what the parent told with that.
  int Told() const {
    int value = -1;
    return read(toChild[0], &value, sizeof value) == sizeof value ? value : -1;
  }
  // In the child.
  template <typename Counts>
  void Report(const Counts& counts) const {
    if (write(toParent[1], &counts, sizeof counts) != sizeof counts) _exit(13);
  }

  // Tells the child that the callers are done, with `told` where it asks for that, and reads what it
  // counted and how it ended.
  template <typename Counts>
  Counts Finish(int& status, std::optional<int> told = std::nullopt) {
    const char done = 1;
    EXPECT_EQ(write(toChild[1], &done, 1), 1);
    if (told) {
      EXPECT_EQ(write(toChild[1], &*told, sizeof *told), static_cast<ssize_t>(sizeof *told));
    }
    Counts counts{};
    EXPECT_EQ(read(toParent[0], &counts, sizeof counts), sizeof counts);
    waitpid(child, &status, 0);
    return counts;
  }

  // Calls the child `callers` times, a batch at a time, each batch until none is still in its handshake;
  // `step` moves one caller along.
  template <typename Step>
  void Call(int port, int callers, Step&& step) {
    for (int i = 0; i < callers; i += Batch) {
      for (int j = 0; j < Batch; ++j) calling.push_back(ConnectTls("127.0.0.1", port, keys.fingerprint));
      EXPECT_TRUE(WaitUntil([&] {
        for (auto& caller : calling) step(*caller);
        return std::none_of(calling.begin(), calling.end(),
                            [](const auto& caller) { return caller->GetStatus() == Status::Connecting; });
      }));
    }
  }

  const TempDir folder;
  const ServerKeys keys = ServerKeys::Generate();
  std::deque<std::unique_ptr<TlsLink>> calling;
  std::string heard;

 private:
  int toChild[2] = {-1, -1};
  int toParent[2] = {-1, -1};
  pid_t child = -1;
};

// Players fill every link that the reserve leaves; the rest are turned away with a line in the log, and a
// save still has the files that it needs.
TEST_F(FewDescriptorsTest, NewcomersAreTurnedAwayBeforeASaveIsShortOfADescriptor) {
  constexpr int Callers = 260;
  const int port = Fork([&](TlsListener& listener) {
    std::vector<std::unique_ptr<Link>> held;
    const auto frame = [&] {
      listener.Poll();
      while (auto link = listener.Accept()) {
        link->Admitted();
        held.push_back(std::move(link));
      }
      listener.Flush();
    };
    do frame();
    while (!CallersDone());
    // What a network thread settles after the callers finished, a client being open a moment before its
    // server: until it holds as many open as the callers have, or long past any such moment.
    const int callersOpen = Told();
    WaitUntil([&] {
      frame();
      std::erase_if(held, [](const auto& link) { return link->GetStatus() == Status::Closed; });
      return Count(held) == callersOpen;
    });
    Report(Count(held));
    std::string failure;
    auto saves = SaveFolder::Open(folder.Path(), failure, false);
    if (!saves) return 11;
    for (int i = 0; i < 40; ++i)
      saves->Write("accounts/" + std::to_string(i) + ".json", [] { return std::string("{}"); }, {});
    return saves->Drain() ? 0 : 12;
  });
  ASSERT_GT(port, 0);
  Call(port, Callers, [&](TlsLink& caller) { caller.Receive(heard); });
  const int open = static_cast<int>(std::count_if(calling.begin(), calling.end(), [](const auto& caller) {
    return caller->GetStatus() == Status::Open;
  }));
  int status = 0;
  const int kept = Finish<int>(status, open);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "every save landed";
  EXPECT_EQ(kept, open);
  EXPECT_GT(kept, Descriptors / 2);
  // The least reserve, and those that the child had open before it listened.
  EXPECT_LE(kept, Descriptors - 64);
}

// A crowd of strangers, each of whom keeps its end open, is pushed out again and again: the sockets that are
// pushed out are reset and free their descriptors at once, and the saves that run all the while never go
// short of one.
TEST_F(FewDescriptorsTest, StrangersPushedOutAtTheLimitLeaveTheSavesTheirDescriptors) {
  constexpr int Callers = 640;
  struct Counts {
    int accepted = 0;
    int failed = 0;
  };
  const int port = Fork([&](TlsListener& listener) {
    std::string failure;
    auto saves = SaveFolder::Open(folder.Path(), failure, false);
    if (!saves) return 11;
    std::vector<std::unique_ptr<Link>> held;
    std::vector<Link*> news;
    Counts counts;
    for (int frame = 0; frame == 0 || !CallersDone(); ++frame) {
      listener.Poll();
      listener.TakeNews(news);
      news.clear();
      while (auto link = listener.Accept()) {
        held.push_back(std::move(link));
        ++counts.accepted;
      }
      // As a server frees its closed connections.
      std::erase_if(held, [](const auto& link) { return link->GetStatus() == Status::Closed; });
      saves->Write(
          "accounts/" + std::to_string(frame % 50) + ".json", [] { return std::string("{}"); },
          [&](const Refusal& refused) { counts.failed += refused ? 1 : 0; });
      saves->EndFrame(frame);
      listener.Flush();
    }
    const bool drained = saves->Drain();
    Report(counts);
    return drained ? 0 : 12;
  });
  ASSERT_GT(port, 0);
  rlimit mine{};
  getrlimit(RLIMIT_NOFILE, &mine);
  mine.rlim_cur = mine.rlim_max;
  setrlimit(RLIMIT_NOFILE, &mine);
  // Once open, a caller reads nothing more, and so never answers the server's close.
  Call(port, Callers, [&](TlsLink& caller) {
    if (caller.GetStatus() == Status::Connecting) caller.Receive(heard);
  });
  int status = 0;
  const auto counts = Finish<Counts>(status);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "every save landed";
  EXPECT_EQ(counts.failed, 0) << "no save failed even once";
  EXPECT_GT(counts.accepted, Descriptors) << "so many were let in only because the pushed-out freed theirs";
}

}  // namespace
}  // namespace saltmere

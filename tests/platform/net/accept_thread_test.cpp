// The thread that accepts for a listener with network threads: it takes what the kernel queues as it comes,
// holds no more than its bound for the frame, and resets what it is handed back.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/net/accept_thread.h"
#include "platform/net/tls_channel.h"
#include "support/wait.h"

namespace saltmere {
namespace {

class AcceptThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    listening = socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listening < 0) GTEST_SKIP() << "no IPv6 here";
    const int no = 0;
    setsockopt(listening, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    sockaddr_in6 any{.sin6_family = AF_INET6, .sin6_addr = in6addr_any};
    EXPECT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    EXPECT_EQ(listen(listening, FloodBound), 0);
    socklen_t size = sizeof any;
    getsockname(listening, reinterpret_cast<sockaddr*>(&any), &size);
    port = any.sin6_port;
  }
  void TearDown() override {
    for (const int caller : callers) close(caller);
    if (listening >= 0) close(listening);
  }

  // A plain connect from 127.0.0.1, or another address of the loopback, that the kernel finishes before
  // anything is accepted. The thread may accept it and reset it before the call returns, which then says so.
  int Call(const char* from = "127.0.0.1") {
    const int caller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in mine{.sin_family = AF_INET, .sin_addr = {inet_addr(from)}};
    EXPECT_EQ(bind(caller, reinterpret_cast<sockaddr*>(&mine), sizeof mine), 0);
    sockaddr_in to{.sin_family = AF_INET, .sin_port = port, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    resetAtConnect.erase(caller);
    if (connect(caller, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
      EXPECT_THAT(errno, testing::AnyOf(ECONNRESET, ECONNABORTED));
      resetAtConnect.insert(caller);
    }
    callers.push_back(caller);
    return caller;
  }
  // One that its peer resets as soon as it is open.
  void CallAndReset(const char* from) {
    const int caller = Call(from);
    callers.pop_back();
    ResetSocket(caller);
  }

  // A thread that has taken a flood's worth of connects in one turn, up to its bound and to the descriptors
  // that it may hold, which the frame has taken and closed. Short of descriptors at the end of that turn, it
  // waits for the frame and accepts nothing until ResumeAfterFlood, whatever connects meanwhile; what it then
  // accepts within a second of the flood ripens. With more descriptors than that, it goes on accepting.
  std::unique_ptr<AcceptThread> Flooded(int links = FloodBound) {
    for (int i = 0; i < FloodBound; ++i) Call();
    auto door = std::make_unique<AcceptThread>(listening, open, links, FloodBound);
    std::vector<AcceptThread::Arrival> flood, frame;
    int failure = 0;
    EXPECT_TRUE(WaitUntil([&] {
      door->Take(frame, failure);
      for (AcceptThread::Arrival& arrival : frame) flood.push_back(std::move(arrival));
      return std::ssize(flood) >= FloodBound;
    }));
    for (AcceptThread::Arrival& arrival : flood) {
      close(arrival.descriptor);
      arrival.counted.Closed();
    }
    return door;
  }
  static void ResumeAfterFlood(AcceptThread& door) {
    std::vector<AcceptThread::Refused> none;
    door.Reset(none);
  }

  // What the frames take until `wanted` have come, each frame at most what the thread held, and then, having
  // judged, handing back nothing to reset, which lets it go on.
  std::vector<AcceptThread::Arrival> TakeAll(AcceptThread& door, size_t wanted, size_t& mostAtOnce) {
    std::vector<AcceptThread::Arrival> all, frame;
    mostAtOnce = 0;
    WaitUntil([&] {
      int failure = 0;
      door.Take(frame, failure);
      EXPECT_EQ(failure, 0);
      std::vector<AcceptThread::Refused> none;
      door.Reset(none);
      mostAtOnce = std::max(mostAtOnce, frame.size());
      for (AcceptThread::Arrival& arrival : frame) all.push_back(std::move(arrival));
      return all.size() >= wanted;
    });
    return all;
  }

  // Whether connects wait in the listener's queue.
  bool Queued() const {
    pollfd ready{.fd = listening, .events = POLLIN, .revents = 0};
    return poll(&ready, 1, 0) > 0;
  }
  // Nothing waits in the listener's queue, and the thread has done all that it does with what it took: asked
  // in this order, since a turn under way empties the queue before it ends.
  bool Settled(const AcceptThread& door) const { return !Queued() && door.Settled(); }

  // Hands the rates back with the reset of a connect of a line of its own, and waits for that reset: the turn
  // that resets it keeps the rates before it accepts, so that every connect from now on meets them.
  void Keep(AcceptThread& door, std::vector<AcceptThread::Kept> kept) {
    const int caller = Call("127.0.0.99");
    size_t mostAtOnce = 0;
    std::vector<AcceptThread::Arrival> taken = TakeAll(door, 1, mostAtOnce);
    ASSERT_EQ(taken.size(), 1u);
    std::vector<AcceptThread::Refused> refused;
    refused.push_back({taken[0].descriptor, std::move(taken[0].counted)});
    door.Reset(refused, kept);
    EXPECT_TRUE(WasReset(caller));
  }

  bool WasReset(int caller) const {
    if (resetAtConnect.contains(caller)) return true;
    char byte = 0;
    return WaitUntil([&] { return recv(caller, &byte, 1, MSG_DONTWAIT) < 0 && errno == ECONNRESET; }, 5);
  }

  // As many accepts in one turn as make a flood; the thread's bound and the listener's queue too.
  static constexpr int FloodBound = 64;

  int listening = -1;
  uint16_t port = 0;
  std::vector<int> callers;
  std::set<int> resetAtConnect;
  // The listener's own sockets.
  SocketCount open = std::make_shared<std::atomic<int>>(0);
};

// Past its bound it sheds the newest of the heaviest lines to take what waits in the kernel's queue, never
// holding more than its bound: what it sheds is reset and held as its line's gone connects, and what it keeps
// comes lightest line first, each connect weighing as its line's connects so far, and reads as the limits
// know it, an IPv4 peer of an IPv6 socket as IPv4. Each socket counts among those that it holds from its
// accept until its reset.
TEST_F(AcceptThreadTest, PastItsBoundItShedsTheNewestOfTheHeaviestLines) {
  constexpr int Bound = 4;
  constexpr int Heavy = 3 * Bound;
  for (int i = 0; i < Heavy; ++i) Call();
  Call("127.0.0.2");
  AcceptThread door(listening, open, 1000, Bound);
  ASSERT_TRUE(WaitUntil([&] { return Settled(door); }));
  EXPECT_EQ(door.GoneLines(), 1);
  EXPECT_EQ(door.Held(), Bound);
  for (int i = Bound - 1; i < Heavy; ++i) EXPECT_TRUE(WasReset(callers[static_cast<size_t>(i)])) << i;
  GoneConnects::Line shed;
  ASSERT_TRUE(door.TakeOldestGone(AcceptThread::Seconds(), shed));
  EXPECT_EQ(shed.address, "127.0.0.1");
  EXPECT_EQ(std::ssize(shed.ages), Heavy - Bound + 1);

  size_t mostAtOnce = 0;
  std::vector<AcceptThread::Arrival> arrivals = TakeAll(door, Bound, mostAtOnce);
  ASSERT_EQ(arrivals.size(), static_cast<size_t>(Bound));
  const std::vector<size_t> callerOf{0, Heavy, 1, 2};
  const std::vector<double> weights{1, 1, 2, 3};
  for (size_t i = 0; i < arrivals.size(); ++i) {
    sockaddr_in6 peer{};
    sockaddr_in mine{};
    socklen_t size = sizeof peer;
    getpeername(arrivals[i].descriptor, reinterpret_cast<sockaddr*>(&peer), &size);
    size = sizeof mine;
    getsockname(callers[callerOf[i]], reinterpret_cast<sockaddr*>(&mine), &size);
    EXPECT_EQ(peer.sin6_port, mine.sin_port) << i;
    EXPECT_NEAR(arrivals[i].weight, weights[i], 0.01) << i;
  }
  EXPECT_EQ(arrivals[0].address, "127.0.0.1");
  EXPECT_EQ(arrivals[0].keys.line, "127.0.0.1");
  EXPECT_TRUE(arrivals[0].keys.wide.empty());
  EXPECT_EQ(arrivals[1].address, "127.0.0.2");
  EXPECT_EQ(door.Held(), Bound);

  std::vector<AcceptThread::Refused> refused;
  refused.push_back({arrivals[0].descriptor, std::move(arrivals[0].counted)});
  door.Reset(refused);
  EXPECT_TRUE(refused.empty());
  EXPECT_TRUE(WasReset(callers[0]));
  EXPECT_TRUE(WaitUntil([&] { return door.Held() == Bound - 1; }));
  for (size_t i = 1; i < arrivals.size(); ++i) {
    close(arrivals[i].descriptor);
    arrivals[i].counted.Closed();
  }
}

// Amid a flood, a full bound sheds the silent before a connect whose peer has spoken, however new the silent
// lines are: one silent through its wait that has spoken by the time it would be shed goes among the others,
// and the frame takes it before every silent one. A player amid a flood of fresh lines that never speak is
// neither shed nor taken after them.
TEST_F(AcceptThreadTest, AmidAFloodAFullBoundShedsTheSilentBeforeWhatHasSpoken) {
  const std::unique_ptr<AcceptThread> door = Flooded(1000);
  const auto fresh = [](int line) { return "127.0.1." + std::to_string(line + 1); };
  for (int line = 0; line < FloodBound - 1; ++line) Call(fresh(line).c_str());
  // The newest of the lightest, silent through its wait.
  const int player = Call("127.0.0.2");
  ASSERT_TRUE(WaitUntil([&] { return Settled(*door) && door->Held() == FloodBound; }));
  ASSERT_EQ(send(player, "\x16\x03\x01", 3, MSG_NOSIGNAL), 3);
  Call(fresh(FloodBound).c_str());
  constexpr int Shed = FloodBound / 4;
  // As the frame does, which lets it go on once what it holds back has filled its bound.
  ASSERT_TRUE(WaitUntil([&] {
    ResumeAfterFlood(*door);
    return Settled(*door) && door->Held() == FloodBound - Shed + 1;
  }));
  EXPECT_EQ(door->GoneLines(), Shed) << "the newest silent, each of a line of its own";
  char byte = 0;
  EXPECT_LT(recv(player, &byte, 1, MSG_DONTWAIT), 0);
  EXPECT_EQ(errno, EAGAIN) << "neither reset nor closed";
  std::vector<AcceptThread::Arrival> arrivals;
  int failure = 0;
  door->Take(arrivals, failure);
  ASSERT_EQ(std::ssize(arrivals), FloodBound - Shed + 1);
  EXPECT_EQ(arrivals[0].address, "127.0.0.2");
  EXPECT_FALSE(arrivals[0].silent);
  EXPECT_DOUBLE_EQ(arrivals[0].weight, 1);
  std::set<std::string> kept;
  for (size_t i = 1; i < arrivals.size(); ++i) {
    // The last, which ripens only within a second of the flood, may or may not be silent.
    if (arrivals[i].address != fresh(FloodBound)) {
      EXPECT_TRUE(arrivals[i].silent) << arrivals[i].address;
    }
    kept.insert(arrivals[i].address);
  }
  for (int line = 0; line < FloodBound - 1 - Shed; ++line) EXPECT_TRUE(kept.contains(fresh(line))) << line;
  for (AcceptThread::Arrival& arrival : arrivals) {
    EXPECT_FALSE(arrival.gone);
    close(arrival.descriptor);
    arrival.counted.Closed();
  }
}

// What it still holds when it goes is reset, and leaves the count.
TEST_F(AcceptThreadTest, WhatItHoldsAtItsEndIsReset) {
  auto door = std::make_unique<AcceptThread>(listening, open, 1000, 8);
  const int caller = Call();
  ASSERT_TRUE(WaitUntil([&] { return door->Held() == 1; }));
  door.reset();
  EXPECT_TRUE(WasReset(caller));
}

// It takes no more than the descriptors that the listener's own sockets leave, and takes the rest once they
// are fewer.
TEST_F(AcceptThreadTest, HoldsNoMoreThanTheListenersSocketsLeave) {
  constexpr int Links = 5;
  std::vector<OpenSocket> listeners;
  for (int i = 0; i < 3; ++i) listeners.emplace_back(open);
  AcceptThread door(listening, open, Links, 100);
  for (int i = 0; i < 4; ++i) Call();
  // Short of descriptors, it waits for the frame with the rest in the kernel's queue.
  ASSERT_TRUE(WaitUntil([&] { return door.Held() == 2 && door.Settled(); }));
  EXPECT_TRUE(Queued());
  EXPECT_EQ(door.Held(), 2);

  std::vector<AcceptThread::Arrival> arrivals;
  int failure = 0;
  door.Take(arrivals, failure);
  ASSERT_EQ(arrivals.size(), 2u);
  listeners.clear();
  std::vector<AcceptThread::Refused> refused;
  for (AcceptThread::Arrival& arrival : arrivals)
    refused.push_back({arrival.descriptor, std::move(arrival.counted)});
  door.Reset(refused);
  EXPECT_TRUE(WaitUntil([&] {
    door.Take(arrivals, failure);
    return !arrivals.empty();
  }));
  EXPECT_EQ(arrivals.size(), 2u);
  for (AcceptThread::Arrival& arrival : arrivals) close(arrival.descriptor);
}

// A line whose rate the frame hands back is reset at its accept and never reaches the frame, until the frame
// would speak of it again; the connect that then reaches it brings the times of those refused meanwhile. The
// quiet that ends it is the frame's, here as it hands the rate back again once the quiet is over: when the
// quiet ends by itself is the rates' own (kept_rates.h), and a busy machine may come to an accept that late.
TEST_F(AcceptThreadTest, ALineWhoseRateIsKeptIsResetAtItsAcceptUntilTheFrameWouldSpeakAgain) {
  constexpr double Quiet = 60;
  AcceptThread door(listening, open, 1000, 8);
  Call();
  size_t mostAtOnce = 0;
  std::vector<AcceptThread::Arrival> first = TakeAll(door, 1, mostAtOnce);
  ASSERT_EQ(first.size(), 1u);
  const double at = AcceptThread::Seconds();
  std::vector<AcceptThread::Refused> refused;
  refused.push_back({first[0].descriptor, std::move(first[0].counted)});
  const KeptRate rate{.ages = {0, 0, 0}, .limit = 3, .window = 60, .quiet = Quiet};
  std::vector<AcceptThread::Kept> kept{{first[0].line, rate, at}};
  door.Reset(refused, kept);
  EXPECT_TRUE(kept.empty());
  EXPECT_TRUE(WasReset(callers[0]));

  constexpr int Flood = 5;
  for (int i = 0; i < Flood; ++i) EXPECT_TRUE(WasReset(Call())) << i;
  // Counted once reset.
  EXPECT_TRUE(WaitUntil([&] { return door.RefusedAtAccept() == Flood; }));
  EXPECT_EQ(door.KeptLines(), 1);
  std::vector<AcceptThread::Arrival> none;
  int failure = 0;
  door.Take(none, failure);
  EXPECT_TRUE(none.empty());

  Keep(door, {{first[0].line, rate, AcceptThread::Seconds() - Quiet}});
  Call();
  std::vector<AcceptThread::Arrival> through = TakeAll(door, 1, mostAtOnce);
  ASSERT_EQ(through.size(), 1u);
  EXPECT_EQ(through[0].address, "127.0.0.1");
  ASSERT_EQ(through[0].refusedAt.size(), 3u) << "the latest that it refused";
  EXPECT_GT(through[0].refusedAt.front(), at);
  EXPECT_EQ(door.KeptLines(), 0);
  close(through[0].descriptor);
}

// What it sheds that no line can hold as gone, each connect that brings its line's refusals here, goes to the
// frame as it is and counts against the bound as it did while it waited, so that the frame is never handed
// more than the bound at once; every connect comes once, and every refusal with it.
TEST_F(AcceptThreadTest, WhatItShedsToTheFrameAsItIsCountsAgainstItsBound) {
  constexpr int Bound = 4;
  constexpr double Quiet = 60;
  AcceptThread door(listening, open, 1000, Bound);
  const std::vector<std::string> refusing{"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
  const std::vector<std::string> light{"127.0.0.6", "127.0.0.7", "127.0.0.8"};
  const auto keptAt = [&](double at) {
    std::vector<AcceptThread::Kept> kept;
    for (const std::string& from : refusing)
      kept.push_back({LineKeyOf(asio::ip::make_address(from)),
                      {.ages = {0}, .limit = 1, .window = 60, .quiet = Quiet},
                      at});
    return kept;
  };
  std::vector<AcceptThread::Refused> none;
  std::vector<AcceptThread::Kept> kept = keptAt(AcceptThread::Seconds());
  door.Reset(none, kept);
  ASSERT_TRUE(WaitUntil([&] { return door.KeptLines() == Bound; }));
  for (const std::string& from : refusing) EXPECT_TRUE(WasReset(Call(from.c_str()))) << from;
  // The quiet over, as the frame says when it hands the rates back again.
  Keep(door, keptAt(AcceptThread::Seconds() - Quiet));
  for (const std::string& from : refusing) Call(from.c_str());
  ASSERT_TRUE(WaitUntil([&] { return door.Held() == Bound; }));
  for (const std::string& from : light) Call(from.c_str());
  // What the thread does before the next frame: it sheds all that it holds for what waits in the kernel's
  // queue, and waits for the frame.
  ASSERT_TRUE(WaitUntil([&] { return door.Held() == 0 && door.Settled(); }));
  EXPECT_TRUE(Queued());

  size_t mostAtOnce = 0;
  std::vector<AcceptThread::Arrival> arrivals = TakeAll(door, refusing.size() + light.size(), mostAtOnce);
  EXPECT_LE(mostAtOnce, static_cast<size_t>(Bound));
  ASSERT_EQ(arrivals.size(), refusing.size() + light.size());
  std::multiset<std::string> from;
  size_t refusals = 0;
  for (AcceptThread::Arrival& arrival : arrivals) {
    from.insert(arrival.address);
    refusals += arrival.refusedAt.size();
    if (arrival.descriptor >= 0) close(arrival.descriptor);
  }
  for (const std::string& address : refusing) EXPECT_EQ(from.count(address), 1u) << address;
  for (const std::string& address : light) EXPECT_EQ(from.count(address), 1u) << address;
  EXPECT_EQ(refusals, refusing.size());
  EXPECT_EQ(door.GoneLines(), 0);
}

// A crowd that waits calls the helpers, which take from the same queue: every connection comes once.
TEST_F(AcceptThreadTest, HelpersTakeEachConnectionOnce) {
  constexpr int Waiting = 60;
  constexpr int Later = 40;
  for (int i = 0; i < Waiting; ++i) Call();
  AcceptThread door(listening, open, 1000, 1000, 3);
  for (int i = 0; i < Later; ++i) Call();
  size_t mostAtOnce = 0;
  std::vector<AcceptThread::Arrival> arrivals = TakeAll(door, Waiting + Later, mostAtOnce);
  std::set<uint16_t> ports;
  for (AcceptThread::Arrival& arrival : arrivals) {
    sockaddr_in6 peer{};
    socklen_t size = sizeof peer;
    getpeername(arrival.descriptor, reinterpret_cast<sockaddr*>(&peer), &size);
    ports.insert(peer.sin6_port);
    close(arrival.descriptor);
  }
  EXPECT_EQ(arrivals.size(), static_cast<size_t>(Waiting + Later));
  EXPECT_EQ(ports.size(), arrivals.size());
}

// Amid a flood, what its peers reset before it was handed over is closed at once and held by line, with when
// each came, for the frame to count a line at a time: none of it reaches the frame through Take, and what is
// held goes out a line at a time, the line whose first came first, its connects oldest first.
TEST_F(AcceptThreadTest, AmidAFloodWhatItsPeersResetIsHeldByLineAndNotHandedOver) {
  constexpr int Lines = 6;
  constexpr int Each = 4;
  const auto from = [](int line) { return "127.0.3." + std::to_string(line + 1); };
  const std::unique_ptr<AcceptThread> door = Flooded();
  const double before = AcceptThread::Seconds();
  for (int each = 0; each < Each; ++each)
    for (int line = 0; line < Lines; ++line) CallAndReset(from(line).c_str());
  ResumeAfterFlood(*door);
  // Every line held and nothing held live is not yet all of them, on a busy machine: the thread may be yet to
  // take the last from the kernel's queue, or to hold what it has closed.
  ASSERT_TRUE(WaitUntil([&] { return Settled(*door); }));
  EXPECT_EQ(door->GoneLines(), Lines);
  EXPECT_EQ(door->Held(), 0);
  std::vector<AcceptThread::Arrival> arrivals;
  int failure = 0;
  door->Take(arrivals, failure);
  EXPECT_TRUE(arrivals.empty());

  const double now = AcceptThread::Seconds();
  const auto expectConnects = [&](const std::vector<double>& ages) {
    EXPECT_EQ(ages.size(), static_cast<size_t>(Each));
    EXPECT_TRUE(std::ranges::is_sorted(ages, std::greater<>())) << "oldest first";
    for (const double age : ages) {
      EXPECT_GE(age, 0);
      EXPECT_LE(age, now - before);
    }
  };
  std::vector<double> ages;
  door->TakeGone(LineKeyOf(asio::ip::make_address(from(2))), now, now, ages);
  expectConnects(ages);
  std::vector<std::string> taken;
  GoneConnects::Line line;
  while (door->TakeOldestGone(now, line)) {
    taken.push_back(line.address);
    EXPECT_EQ(line.keys.line, line.address);
    expectConnects(line.ages);
  }
  EXPECT_THAT(taken, testing::ElementsAre(from(0), from(1), from(3), from(4), from(5)));
  EXPECT_EQ(door->GoneLines(), 0);
}

// Amid a flood, every connect waits a moment for its peer's reset or close, behind bytes sent first too: what
// went is held by line as gone, and what stays goes to the frame, what has spoken before what is silent.
TEST_F(AcceptThreadTest, AmidAFloodWhatSpokeAndWentIsHeldAsGoneAndWhatStaysComesAfterItsWait) {
  const std::unique_ptr<AcceptThread> door = Flooded();
  Call("127.0.0.5");
  const int speaking = Call("127.0.0.6");
  ASSERT_EQ(send(speaking, "x", 1, MSG_NOSIGNAL), 1);
  const int helloThenReset = Call("127.0.0.7");
  ASSERT_EQ(send(helloThenReset, "\x16\x03\x01", 3, MSG_NOSIGNAL), 3);
  callers.pop_back();
  ResetSocket(helloThenReset);
  const int junkThenClose = Call("127.0.0.8");
  ASSERT_EQ(send(junkThenClose, "HELO\n", 5, MSG_NOSIGNAL), 5);
  callers.pop_back();
  close(junkThenClose);
  ResumeAfterFlood(*door);
  ASSERT_TRUE(WaitUntil([&] { return Settled(*door) && door->Held() == 2 && door->GoneLines() == 2; }));
  std::vector<AcceptThread::Arrival> arrivals;
  int failure = 0;
  door->Take(arrivals, failure);
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0].address, "127.0.0.6");
  EXPECT_EQ(arrivals[1].address, "127.0.0.5");
  for (AcceptThread::Arrival& arrival : arrivals) {
    EXPECT_FALSE(arrival.gone);
    EXPECT_EQ(arrival.silent, arrival.address == "127.0.0.5");
    EXPECT_EQ(PeerState(arrival.descriptor), arrival.address == "127.0.0.6" ? Peer::Spoke : Peer::Silent);
    close(arrival.descriptor);
    arrival.counted.Closed();
  }
  std::vector<std::string> gone;
  GoneConnects::Line line;
  while (door->TakeOldestGone(AcceptThread::Seconds(), line)) gone.push_back(line.address);
  EXPECT_THAT(gone, testing::UnorderedElementsAre("127.0.0.7", "127.0.0.8"))
      << "whether seen gone at once or later";
}

// A peer that has sent its end or a reset is gone, whatever it sent before; one that sent bytes and stays has
// spoken.
TEST_F(AcceptThreadTest, APeerThatWentIsGoneBehindWhatItSent) {
  enum class End { Stays, Closes, Resets, SendsItsEnd };
  struct Row {
    const char* name;
    std::string sends;
    End end;
    Peer state;
  };
  const Row rows[] = {
      {"silent", "", End::Stays, Peer::Silent},
      {"spoke", "x", End::Stays, Peer::Spoke},
      {"closed", "", End::Closes, Peer::Gone},
      {"reset", "", End::Resets, Peer::Gone},
      {"spoke and closed", "HELO\n", End::Closes, Peer::Gone},
      {"spoke and reset", "\x16\x03", End::Resets, Peer::Gone},
      {"spoke and sent its end", "x", End::SendsItsEnd, Peer::Gone},
  };
  for (const Row& row : rows) {
    const int caller = Call();
    if (!row.sends.empty()) {
      ASSERT_EQ(send(caller, row.sends.data(), row.sends.size(), MSG_NOSIGNAL), std::ssize(row.sends));
    }
    if (row.end == End::Closes || row.end == End::Resets) callers.pop_back();
    if (row.end == End::Closes) close(caller);
    if (row.end == End::Resets) ResetSocket(caller);
    if (row.end == End::SendsItsEnd) shutdown(caller, SHUT_WR);
    AcceptThread::Arrival arrival;
    int error = 0;
    ASSERT_TRUE(WaitUntil([&] { return AcceptNext(listening, arrival, error); })) << row.name;
    if (row.state == Peer::Gone) WaitUntil([&] { return PeerState(arrival.descriptor) == row.state; }, 1);
    EXPECT_EQ(PeerState(arrival.descriptor), row.state) << row.name;
    close(arrival.descriptor);
  }
}

}  // namespace
}  // namespace saltmere

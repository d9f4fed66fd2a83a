// The thread that accepts for a listener with network threads: it takes what the kernel queues as it comes,
// holds no more than its bound for the frame, and resets what it is handed back.
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/net/accept_thread.h"
#include "support/wait.h"

namespace saltmere {
namespace {

class AcceptThreadTest : public testing::Test {
 protected:
  AcceptThreadTest() {
    listening = socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int no = 0;
    setsockopt(listening, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    sockaddr_in6 any{.sin6_family = AF_INET6, .sin6_addr = in6addr_any};
    EXPECT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    EXPECT_EQ(listen(listening, 64), 0);
    socklen_t size = sizeof any;
    getsockname(listening, reinterpret_cast<sockaddr*>(&any), &size);
    port = any.sin6_port;
  }
  ~AcceptThreadTest() override {
    for (const int caller : callers) close(caller);
    close(listening);
  }

  // A plain connect from 127.0.0.1 that the kernel finishes before anything is accepted.
  int Call() {
    const int caller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{.sin_family = AF_INET, .sin_port = port, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(caller, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    callers.push_back(caller);
    return caller;
  }

  // What the frames take until `wanted` have come, each frame at most what the thread held.
  std::vector<AcceptThread::Arrival> TakeAll(AcceptThread& door, size_t wanted, size_t& mostAtOnce) {
    std::vector<AcceptThread::Arrival> all, frame;
    mostAtOnce = 0;
    WaitUntil([&] {
      int failure = 0;
      door.Take(frame, failure);
      EXPECT_EQ(failure, 0);
      mostAtOnce = std::max(mostAtOnce, frame.size());
      for (AcceptThread::Arrival& arrival : frame) all.push_back(std::move(arrival));
      return all.size() >= wanted;
    });
    return all;
  }

  static bool WasReset(int caller) {
    char byte = 0;
    return WaitUntil([&] { return recv(caller, &byte, 1, MSG_DONTWAIT) < 0 && errno == ECONNRESET; }, 5);
  }

  int listening = -1;
  uint16_t port = 0;
  std::vector<int> callers;
  SocketCount count = std::make_shared<std::atomic<int>>(0);
};

// Past its bound it waits for the frame to drain what it holds; each socket counts from its accept until
// its reset, and reads as the limits know it, an IPv4 peer of an IPv6 socket as IPv4.
TEST_F(AcceptThreadTest, TakesAllAtItsBoundAndResetsWhatItIsHandedBack) {
  constexpr int Bound = 4;
  AcceptThread door(listening, count, Bound);
  for (int i = 0; i < 3 * Bound; ++i) Call();
  ASSERT_TRUE(WaitUntil([&] { return count->load() == Bound; }));
  // The rest stays in the kernel's queue while the frame has not drained.
  usleep(20'000);
  EXPECT_EQ(count->load(), Bound);

  size_t mostAtOnce = 0;
  std::vector<AcceptThread::Arrival> arrivals = TakeAll(door, 3 * Bound, mostAtOnce);
  ASSERT_EQ(arrivals.size(), 3u * Bound);
  EXPECT_LE(mostAtOnce, static_cast<size_t>(Bound));
  EXPECT_EQ(arrivals[0].address, "127.0.0.1");
  EXPECT_EQ(arrivals[0].keys.line, "127.0.0.1");
  EXPECT_TRUE(arrivals[0].keys.wide.empty());
  EXPECT_EQ(count->load(), 3 * Bound);

  std::vector<AcceptThread::Refused> refused;
  refused.push_back({arrivals[0].descriptor, std::move(arrivals[0].counted)});
  door.Reset(refused);
  EXPECT_TRUE(refused.empty());
  EXPECT_TRUE(WasReset(callers[0]));
  EXPECT_TRUE(WaitUntil([&] { return count->load() == 3 * Bound - 1; }));
  for (size_t i = 1; i < arrivals.size(); ++i) {
    close(arrivals[i].descriptor);
    arrivals[i].counted.Closed();
  }
}

// What it still holds when it goes is reset, and leaves the count.
TEST_F(AcceptThreadTest, WhatItHoldsAtItsEndIsReset) {
  auto door = std::make_unique<AcceptThread>(listening, count, 8);
  const int caller = Call();
  ASSERT_TRUE(WaitUntil([&] { return count->load() == 1; }));
  door.reset();
  EXPECT_EQ(count->load(), 0);
  EXPECT_TRUE(WasReset(caller));
}

}  // namespace
}  // namespace saltmere

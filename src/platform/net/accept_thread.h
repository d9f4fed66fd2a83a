// With network threads, a listener's accepts and the resets of what it refuses run on a thread of their
// own: at tens of thousands of connects a second from a flood, those system calls would cost the frame far
// more than judging each one does. The thread takes every connection that the kernel queues as soon as it
// comes, reads the peer's address and its keys, and holds it for the frame, which drains what came once a
// frame, judges each and hands back those to reset. It holds at most a queue's worth at once, and no more
// than the descriptors that the listener's links leave; past either it leaves the rest in the kernel's queue
// until the frame has drained it. What it holds counts apart from the listener's sockets, which a socket
// joins once the frame lets it in. Private to this folder.
#pragma once

#include <asio/ip/tcp.hpp>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/address_keys.h"
#include "platform/net/open_sockets.h"

namespace saltmere {

// The peer's address as the limits and the log know it: an IPv4 address mapped into IPv6 as the IPv4
// address itself.
std::string PeerAddressText(const asio::ip::address& address);
class AcceptThread {
 public:
  struct Arrival {
    int descriptor = -1;
    OpenSocket counted;
    asio::ip::tcp protocol = asio::ip::tcp::v6();
    std::string address;
    AddressKeys keys;
  };
  struct Refused {
    int descriptor = -1;
    OpenSocket counted;
  };

  // Accepts from `listening`, a non-blocking socket that listens; holds at most `bound` for the frame, and
  // no more than leaves the sockets of `open`, the listener's, with its own, within `links`.
  AcceptThread(int listening, SocketCount open, int links, int bound);
  AcceptThread(const AcceptThread&) = delete;
  // Resets what it still holds.
  ~AcceptThread();

  // Once a frame, on the main thread: what came since the last call, in the order of its accepts, each
  // counted among those that the thread holds until its socket is let in or reset, and the error of an
  // accept that failed for want of descriptors, or 0.
  void Take(std::vector<Arrival>& arrivals, int& failure);
  // After Take, once the frame has judged and made room: those to reset, at the thread's next turn, which
  // then accepts again if it had stopped; `refused` is left empty.
  void Reset(std::vector<Refused>& refused);
  // Those that it holds, the refused on their way to their reset among them.
  int Held() const { return held->load(std::memory_order_relaxed); }

 private:
  void Run();
  // Says whether the thread is to go on.
  bool Wait(bool listen);
  void Wake();

  const int listening;
  const SocketCount open;
  const SocketCount held = std::make_shared<std::atomic<int>>(0);
  const int links;
  const int bound;
  const int wake;
  std::mutex mutex;
  // Under the mutex.
  std::vector<Arrival> arrived;
  std::vector<Refused> toReset;
  int failure = 0;
  // It waits for the frame to drain what it holds, or to make room for descriptors.
  bool paused = false;
  bool stopping = false;
  std::thread thread;
};

// Takes the next connection that waits on `listening`, non-blocking, with its address and keys but not its
// count; false with `error`, 0 when none waits. What failed for the one connection alone is passed by.
bool AcceptNext(int listening, AcceptThread::Arrival& arrival, int& error);

}  // namespace saltmere

// With network threads, a listener's accepts and the resets of what it refuses run on threads of their own:
// at tens of thousands of connects a second from a flood, those system calls would cost the frame far more
// than judging each one does. One thread takes every connection that the kernel queues as soon as it comes;
// when its turns find a crowd waiting, helpers take from the same queue beside it until it is calm again, so
// that the queue does not overflow while a core is free. Each reads the peer's address and its keys, and
// holds the connection for the frame, which drains what came once a frame, judges each and hands back those
// to reset. They hold at most a queue's worth at once, and no more than the descriptors that the listener's
// links leave; past either they leave the rest in the kernel's queue until the frame has drained it. What
// they hold counts apart from the listener's sockets, which a socket joins once the frame lets it in.
//
// With those to reset, the frame hands back the connect rates of the lines that it closed for theirs
// (kept_rates.h): a connect from such a line is reset at its accept, before its address is read as text, and
// the frame never sees it; the one that the line's rate lets through again brings the frame what was refused
// meanwhile. Private to this folder.
#pragma once

#include <asio/ip/tcp.hpp>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/net/address_keys.h"
#include "platform/net/kept_rates.h"
#include "platform/net/link.h"
#include "platform/net/open_sockets.h"

namespace saltmere {

// The peer's address as the limits and the log know it: an IPv4 address mapped into IPv6 as the IPv4
// address itself.
std::string PeerAddressText(const asio::ip::address& address);
// The line of that peer, as KeysOf(PeerAddressText(address)).line names it.
LineKey LineKeyOf(const asio::ip::address& address);

class AcceptThread {
 public:
  struct Arrival {
    int descriptor = -1;
    OpenSocket counted;
    asio::ip::tcp protocol = asio::ip::tcp::v6();
    std::string address;
    AddressKeys keys;
    LineKey line;
    // When the line was kept: the times of the connects refused at their accept meanwhile, on the clock of
    // Seconds, oldest first.
    std::vector<double> refusedAt;
    // Its peer had reset or closed it by the end of the turn that accepted it, which closed it: it comes
    // without a descriptor, to be counted.
    bool gone = false;
  };
  struct Refused {
    int descriptor = -1;
    OpenSocket counted;
  };
  // A line's rate as the frame judged it at `at`, on the clock of Seconds.
  struct Kept {
    LineKey line;
    KeptRate rate;
    double at = 0;
  };

  // Accepts from `listening`, a non-blocking socket that listens, on at most `count` threads; holds at most
  // `bound` for the frame, and no more than leaves the sockets of `open`, the listener's, with its own,
  // within `links`.
  AcceptThread(int listening, SocketCount open, int links, int bound, int count = 1);
  AcceptThread(const AcceptThread&) = delete;
  // Resets what it still holds.
  ~AcceptThread();

  // Once a frame, on the main thread: what came since the last call, in the order of each thread's accepts,
  // each counted among those that the threads hold until its socket is let in or reset, and the error of an
  // accept that failed for want of descriptors, or 0.
  void Take(std::vector<Arrival>& arrivals, int& failure);
  // After Take, once the frame has judged and made room: those to reset and the rates to keep, at the next
  // turn, which then accepts again if it had stopped; both are left empty.
  void Reset(std::vector<Refused>& refused, std::vector<Kept>& kept);
  void Reset(std::vector<Refused>& refused) {
    std::vector<Kept> none;
    Reset(refused, none);
  }
  // Those that it holds, the refused on their way to their reset among them.
  int Held() const { return held->load(std::memory_order_relaxed); }
  // The connects reset at their accept by a kept rate, and the lines kept now.
  int64_t RefusedAtAccept() const { return refusedAtAccept.load(std::memory_order_relaxed); }
  int KeptLines() const;
  // The accept side's clock.
  static double Seconds() { return SystemTime().Seconds(); }

 private:
  // Each thread's own wake and whether it takes from the queue.
  struct Turn {
    int wake = -1;
    bool listening = false;
  };

  void Run(size_t index);
  // Says whether the thread is to go on.
  bool Wait(Turn& turn);
  void WakeAll();
  static void Wake(const Turn& turn);
  // Resets what the frame handed back and keeps its rates; the room for this turn's accepts, reserved.
  int BeginTurn(std::vector<Refused>& resetting, std::vector<Kept>& keeping);
  // Whether the connection goes to the frame.
  bool Judge(Arrival& arrival, const asio::ip::address& peer, double now);
  void EndTurn(Turn& turn, size_t index, std::vector<Arrival>& batch, int room, int accepted, int failed);

  const int listening;
  const SocketCount open;
  const SocketCount held = std::make_shared<std::atomic<int>>(0);
  const int links;
  const int bound;
  std::vector<Turn> turns;
  std::mutex mutex;
  // Under the mutex.
  std::vector<Arrival> arrived;
  std::vector<Refused> toReset;
  std::vector<Kept> toKeep;
  // The room that turns under way have taken, not yet among those arrived.
  int reserved = 0;
  int failure = 0;
  // They wait for the frame to drain what they hold, or to make room for descriptors.
  bool paused = false;
  bool stopping = false;
  // The last turn that found a crowd waiting: till a calm after it, the helpers take from the queue too.
  double crowdedAt = -1e9;
  // Under its own mutex, asked at each accept.
  mutable std::mutex ratesMutex;
  KeptRates rates;
  double nextForget = 0;
  std::atomic<int64_t> refusedAtAccept = 0;
  std::vector<std::thread> threads;
};

// Takes the next connection that waits on `listening`, non-blocking, with its address and keys but not its
// count; false with `error`, 0 when none waits. What failed for the one connection alone is passed by.
bool AcceptNext(int listening, AcceptThread::Arrival& arrival, int& error);
// Whether the peer has reset or closed the connection already; what it sent first is only looked at.
bool PeerGone(int descriptor);

}  // namespace saltmere

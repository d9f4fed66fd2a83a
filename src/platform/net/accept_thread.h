// With network threads, a listener's accepts and the resets of what it refuses run on threads of their own:
// at tens of thousands of connects a second from a flood, those system calls would cost the frame far more
// than judging each one does. One thread takes every connection that the kernel queues as soon as it comes;
// when its turns find a crowd waiting, helpers take from the same queue beside it until it is calm again, so
// that the queue does not overflow while a core is free. Each reads the peer's address and its keys, weighs
// its line by its recent connects (line_weights.h), and holds the connection for the frame, which takes the
// lightest lines' first, a few at a time, those that stayed silent through their moment's wait amid a flood
// after all others (waiting_connects.h), judges each and hands back those to reset. They hold at most a
// queue's worth at once: past it a turn that finds connects in the kernel's queue sheds the newest of the
// heaviest silent lines to take them, one that has spoken since going among the others instead, and of the
// others only once no silent one is left; and they stop, leaving the rest in the kernel's queue until
// the frame has drained, only when nothing can be shed or the listener's links leave no descriptors. What
// they hold counts apart from the listener's sockets, which a socket joins once the frame lets it in.
//
// A connect whose peer has reset or closed it, behind bytes that it sent or not, is closed there (amid a
// flood, after a moment's wait for it), and so is one that is shed; its line, its address and when it came
// are held for the frame, which counts each line's in one, a few lines a frame, oldest first
// (gone_connects.h), while the lines held leave room for its line.
//
// With those to reset, the frame hands back the connect rates of the lines that it closed for theirs
// (kept_rates.h): a connect from such a line is reset at its accept, before its address is read as text, and
// the frame never sees it; the one that the line's rate lets through again brings the frame what was refused
// meanwhile. Private to this folder.
#pragma once

#include <asio/ip/tcp.hpp>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/net/address_keys.h"
#include "platform/net/gone_connects.h"
#include "platform/net/kept_rates.h"
#include "platform/net/line_weights.h"
#include "platform/net/link.h"
#include "platform/net/open_sockets.h"
#include "platform/net/waiting_connects.h"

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
    // Its peer had reset or closed it before the accept side handed it over, which closed it: it comes
    // without a descriptor, to be counted.
    bool gone = false;
    // When it was accepted, on the clock of Seconds.
    double at = 0;
    // Its line's weight at its accept, this connect counted (line_weights.h).
    double weight = 1;
    // Amid a flood, its peer had sent nothing after its moment's wait, nor when it was last about to be shed:
    // a real client sends its first bytes as soon as it is connected. Outside a flood none is looked at so,
    // and none is silent.
    bool silent = false;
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

  // On the main thread, a few times a frame: the gone that it could not hold, then at most `most` of the live
  // connects that wait, lightest line first (waiting_connects.h), each counted among those that the threads
  // hold until its socket is let in or reset, and the error of an accept that failed for want of
  // descriptors, or 0.
  void Take(std::vector<Arrival>& arrivals, int& failure, size_t most = SIZE_MAX);
  // After Take, once the frame has judged and made room: those to reset and the rates to keep, at the next
  // turn, which then accepts again if it had stopped; both are left empty.
  void Reset(std::vector<Refused>& refused, std::vector<Kept>& kept);
  void Reset(std::vector<Refused>& refused) {
    std::vector<Kept> none;
    Reset(refused, none);
  }
  // Of the connects whose peers were gone before they were handed over, which the accept side holds by line
  // until the frame counts them (gone_connects.h): the ages of those of the line accepted up to `until`,
  // oldest first, appended to `ages`; the line held longest, false when none is.
  void TakeGone(const LineKey& line, double now, double until, std::vector<double>& ages);
  bool TakeOldestGone(double now, GoneConnects::Line& line);
  int GoneLines() const;
  // Those that it holds, the refused on their way to their reset among them.
  int Held() const { return held->load(std::memory_order_relaxed); }
  // The connects reset at their accept by a kept rate, and the lines kept now.
  int64_t RefusedAtAccept() const { return refusedAtAccept.load(std::memory_order_relaxed); }
  int KeptLines() const;
  // Whether no turn is under way and nothing waits a moment on a thread: what the threads accepted is where
  // it goes, for the frame or held as gone.
  bool Settled() const;
  // What waits for the frame's Take: the live connects, and the gone that found no place among the lines
  // held.
  int Waiting() const;
  // The accept side's clock.
  static double Seconds() { return SystemTime().Seconds(); }

 private:
  // Each thread's own wake and whether it takes from the queue.
  struct Turn {
    int wake = -1;
    bool listening = false;
    // Connects wait in the kernel's queue.
    bool queued = false;
    // Amid a flood, a connect whose peer has not gone yet waits a moment before it is handed over.
    bool ripens = false;
  };
  // A live connect of a flood's turn, which its thread holds a moment before it hands it over, and when.
  struct Ripening {
    Arrival arrival;
    double due = 0;
  };
  using Maturing = std::deque<Ripening>;

  void Run(size_t index);
  // Says whether the thread is to go on; wakes by itself when the first of `maturing` is due.
  bool Wait(Turn& turn, const Maturing& maturing);
  void WakeAll();
  static void Wake(const Turn& turn);
  // Resets what the frame handed back and keeps its rates, and sheds what the room for this turn's accepts
  // needs; that room, reserved.
  int BeginTurn(Turn& turn, std::vector<Refused>& resetting, std::vector<Kept>& keeping,
                std::vector<Arrival>& shedding);
  // Under the mutex: the room that the bound leaves.
  int Left() const;
  // Resets those shed, which the bound counts among the reserved, and holds them as gone; what finds no place
  // goes to the frame, and only what found one leaves room.
  void Shed(std::vector<Arrival>& shedding);
  // Whether the connection goes to the frame.
  bool Judge(Arrival& arrival, const asio::ip::address& peer, double now);
  // Takes from the kernel's queue what the turn's room allows, less what a kept rate refuses there.
  void AcceptBatch(int room, std::vector<Arrival>& batch, int& accepted, int& failed);
  // Closes what is gone of `batch`, and moves to `maturing` what is to wait.
  static void HoldBack(const Turn& turn, std::vector<Arrival>& batch, Maturing& maturing);
  // Moves those of `maturing` that are due to `batch`, each closed if its peer is gone, and the gone of
  // `batch` to the lines held for the frame where there is room.
  void Ripen(Maturing& maturing, std::vector<Arrival>& batch);
  void HoldGone(std::vector<Arrival>& batch);
  // Closes it, its peer being gone.
  static void Close(Arrival& arrival);
  static void Keep(std::vector<Arrival>& batch, size_t& kept, Arrival& arrival);
  // `ripening` is by how many those that the thread holds back grew in the turn.
  void EndTurn(Turn& turn, size_t index, std::vector<Arrival>& batch, int room, int accepted, int failed,
               int ripening);

  const int listening;
  const SocketCount open;
  const SocketCount held = std::make_shared<std::atomic<int>>(0);
  const int links;
  const int bound;
  std::vector<Turn> turns;
  mutable std::mutex mutex;
  // Under the mutex: the gone that found no place among the lines held, and the live.
  std::vector<Arrival> arrived;
  WaitingConnects<Arrival> waiting;
  std::vector<Refused> toReset;
  std::vector<Kept> toKeep;
  // The room that turns under way have taken, not yet among those arrived, those shed on their way to the
  // arrived, and the connects that the threads hold back.
  int reserved = 0;
  int holding = 0;
  // The turns under way.
  int turning = 0;
  int failure = 0;
  // They wait for the frame to drain what they hold, or to make room for descriptors.
  bool paused = false;
  bool stopping = false;
  // The last turn that found a crowd waiting: till a calm after it, the helpers take from the queue too.
  double crowdedAt = -1e9;
  // The accepts of the latest window, and the last window that held a flood's.
  double windowStart = 0;
  int windowAccepts = 0;
  double floodedAt = -1e9;
  // Under their own mutex, asked at each accept.
  mutable std::mutex ratesMutex;
  KeptRates rates;
  LineWeights weights;
  double nextForget = 0;
  std::atomic<int64_t> refusedAtAccept = 0;
  // Under its own mutex.
  mutable std::mutex goneMutex;
  GoneConnects gone;
  std::vector<std::thread> threads;
};

// Takes the next connection that waits on `listening`, non-blocking, with its address and keys but not its
// count; false with `error`, 0 when none waits. What failed for the one connection alone is passed by.
bool AcceptNext(int listening, AcceptThread::Arrival& arrival, int& error);
// Whether the peer has reset or closed the connection already, which it tells even behind bytes that it sent
// first, or has sent something, which is only looked at.
enum class Peer { Silent, Spoke, Gone };
Peer PeerState(int descriptor);
bool PeerGone(int descriptor);

}  // namespace saltmere

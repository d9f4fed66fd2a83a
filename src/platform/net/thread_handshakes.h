// The TLS handshakes of one network thread: how its strangers are stepped, timed and handed on, apart from
// the carrying of the open links' bytes. Private to this folder.
//
// Everything but TakeSettled runs on the thread that owns the io_context. A handshake steps only when its
// socket has something to read, behind the open links, which have read first, and in turns that
// HandshakeTurns measures; one still under way after its patience is dropped. One that opens is handed to its
// thread's carrier, parked, and reported to the main thread, which names it by its key.
#pragma once

#include <openssl/ssl.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/net/handshake_turns.h"
#include "platform/net/link_threads.h"
#include "platform/net/open_sockets.h"

namespace saltmere {

class TlsChannel;

class ThreadHandshakes {
 public:
  using Share = LinkThreads::Share;
  // On the thread, before the main thread hears of it: the channel of a handshake that opened, whose
  // readiness no longer steps it.
  using Opened = std::function<void(std::shared_ptr<Share>, std::shared_ptr<TlsChannel>)>;
  // The main thread's name for a handshake, and whether it opened.
  using Report = std::pair<uint64_t, bool>;

  // `readLimit` is the most that one step takes from a socket.
  ThreadHandshakes(asio::io_context& io, const LinkThreads::Handshakes& handshakes, size_t readLimit,
                   Opened opened);
  ThreadHandshakes(const ThreadHandshakes&) = delete;

  // An accepted socket, whose handshake the main thread calls `key`.
  void Begin(std::shared_ptr<Share> share, asio::ip::tcp::socket socket, OpenSocket counted, uint64_t key);
  // Resets, without a report, a handshake that the main thread gave up. Says whether it was one.
  bool Cancel(Share* share);
  // One turn of those with something to read; another is asked for if some are left.
  void Step();
  size_t Count() const { return pending.size(); }

  // The main thread's: the handshakes that ended since the last call.
  void TakeSettled(std::vector<Report>& reports);

 private:
  using Steady = std::chrono::steady_clock;

  struct Pending {
    std::shared_ptr<Share> share;
    std::shared_ptr<TlsChannel> channel;
    uint64_t key;
  };
  struct Deadline {
    Steady::time_point when;
    Share* share;
    uint64_t key;
  };
  using Place = std::unordered_map<Share*, Pending>::iterator;

  void StepOne(Place found);
  void Tell(uint64_t key, bool open);
  void AwaitDeadline();
  void DropLate();

  asio::io_context& io;
  SSL_CTX* context;
  Steady::duration patience;
  int stepsPerTurn;
  size_t readLimit;
  Opened opened;

  std::unordered_map<Share*, Pending> pending;
  // Those with something to read.
  HandshakeTurns<Share*> turns;
  // All have the same patience, so the first is always the soonest.
  std::deque<Deadline> deadlines;
  asio::steady_timer deadline{io};
  bool timing = false;

  std::mutex mutex;
  std::vector<Report> settled;
};

}  // namespace saltmere

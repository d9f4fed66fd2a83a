// The network threads of a server. Private to this folder.
//
// Each thread owns a share of the connections, with their sockets and TLS state: it does their handshakes
// (thread_handshakes.h), behind the links that it already carries, and once they are open it reads, decrypts
// and cuts what arrives into whole messages, and it encrypts and writes what the frame sent. The main thread
// sees a link for each open connection, whose Receive takes what its thread has read since the last frame
// and whose Send only queues. Flush hands the frame's sends, closes and accepted sockets to the threads and
// wakes, once, each that has something to do; Settle takes, once a frame, the handshakes that ended. The
// locks between them guard swaps and short lists, never the copying of bytes, a system or a TLS call.
#pragma once

#include <openssl/ssl.h>

#include <asio/ip/tcp.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/stranger_gate.h"
#include "platform/net/tls_link.h"

namespace saltmere {

class LinkThreads {
 public:
  struct Handshakes {
    // Kept by the caller for as long as the threads run.
    SSL_CTX* context = nullptr;
    // A handshake still under way after this is dropped.
    double seconds = 10;
    // Handshake steps between two turns of the open links.
    int stepsPerTurn = 32;
  };

  // At least one thread.
  LinkThreads(int count, const Handshakes& handshakes);
  // Writes what was handed over last, then stops the threads. Their links stay, closed to the world.
  ~LinkThreads();
  LinkThreads(const LinkThreads&) = delete;

  // Gives an accepted socket to the thread with the fewest links, for its handshake. Says how to name it:
  // each name is higher than those before it.
  // `counted` leaves its count when the socket is closed, whichever way.
  uint64_t Handshake(int descriptor, OpenSocket counted, asio::ip::tcp protocol, StrangerGate::Pass pass,
                     Refusal refused);
  // Drops a handshake that has not been settled yet, with a reset at its thread's next turn.
  void Cancel(uint64_t key);
  struct Settled {
    uint64_t key;
    // Null when the handshake failed or timed out.
    std::unique_ptr<TlsLink> link;
  };
  // The handshakes that ended since the last call, but for those cancelled. Once a frame.
  std::vector<Settled> Settle();
  // Hands over what the frame sent and closed, and the new sockets. Once a frame, after the last Send.
  void Flush();
  // Adds the open links that have read something or closed since the last call, each once.
  void TakeNews(std::vector<Link*>& links);
  // Holds every thread of every server before it takes its mail, or lets them go on: for tests of what
  // piles up while a thread lags behind.
  static void Hold(bool still);

  struct Worker;
  struct Share;

 private:
  // A handshake under way, as the main thread keeps it.
  struct Waiting {
    std::shared_ptr<Worker> worker;
    std::shared_ptr<Share> share;
    StrangerGate::Pass pass;
    Refusal refused;
  };

  std::vector<std::shared_ptr<Worker>> workers;
  Handshakes handshakes;
  uint64_t lastKey = 0;
  std::unordered_map<uint64_t, Waiting> waiting;
};

}  // namespace saltmere

// Links over TCP with TLS 1.3. A client knows its server by the fingerprint of the server's public key.
#pragma once

#include <memory>
#include <string>

#include "platform/core/refusal.h"
#include "platform/net/link.h"
#include "platform/net/server_keys.h"

namespace saltmere {

class TlsLink : public Link {
 public:
  // Why the link closed, unless one of its ends meant it to.
  virtual const Refusal& Failure() const = 0;
};

class TlsListener : public Listener {
 public:
  virtual int Port() const = 0;

  // What the accept side of a listener with network threads holds for the frame, as it stands; to be looked
  // at, as a test does, and never acted on.
  struct AcceptSide {
    // No accept thread's turn is under way, and none holds a connect back a moment.
    bool settled = true;
    // The connects that wait for the frame's next Poll, and the lines of those whose peers had gone.
    int waiting = 0;
    int goneLines = 0;
  };
  virtual AcceptSide Accepting() const { return {}; }
};

// What keeps strangers, who never finish a handshake or never log in, from costing the players anything,
// beside the listener's admission (Listener::SetAdmission), which it asks before any TLS work.
struct TlsLimits {
  double handshakeSeconds = 10;
  // On a network thread, between two turns of the links that it carries; without threads, the handshakes
  // have a millisecond of each Poll, however many steps that makes.
  int handshakeStepsPerTurn = 32;
  // Beyond this, a newcomer takes the place of the oldest unfinished handshake, whatever its address. At
  // most a quarter of the descriptors.
  int maxHandshakes = 2048;
  // Beyond this, a link that has just finished TLS takes the place of the oldest that has not logged in
  // (Link::Admitted), whatever its address. At most a quarter of the descriptors.
  int maxStrangers = 2048;
};

// An empty `bind` is every address, and port 0 any free port. Null when it fails, with the reason.
// Its links may outlive the listener, but receive nothing more without its Poll.
// With `threads`, the handshakes happen and the open links are read, decrypted and written on that many
// threads of their own, what is sent goes only at the listener's Flush, and Poll only accepts and hands
// over; with none, everything happens in Poll, Receive and Send.
std::unique_ptr<TlsListener> ListenTls(const std::string& bind, int port, const ServerKeys& keys,
                                       std::string& failure, const TlsLimits& limits = {}, int threads = 0);

// One network thread for each spare core, up to four.
int DefaultNetThreads();
inline constexpr int MaxNetThreads = 64;

struct DialOptions {
  double timeoutSeconds = 10;
  // Which address to call from, one of this machine's or of a prefix routed to it; empty leaves that to the
  // system.
  std::string sourceAddress;
};

// Never null. The link moves along in Receive, and opens only to the key with that fingerprint.
std::unique_ptr<TlsLink> ConnectTls(const std::string& host, int port, const std::string& fingerprint,
                                    const DialOptions& options = {});

}  // namespace saltmere

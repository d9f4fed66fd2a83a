// A two-way stream of bytes between a client and the server. No call ever waits.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/refusal.h"
#include "platform/net/address_keys.h"

namespace saltmere {

// The bytes that all links together may hold unsent, by default. A server of a thousand players keeps about
// 200 MiB of its own and may have 500: this leaves room for a burst of logins, and for the links that were
// dropped, which hold what they had for a moment while they close.
inline constexpr int DefaultMaxUnsentMiB = 256;
inline constexpr size_t MiB = size_t{1} << 20;

class Link {
 public:
  enum class Status { Connecting, Open, Closed };

  // Destroying a link closes it.
  virtual ~Link() = default;

  // Moves the link along and appends what has arrived, also the last bytes before it closed.
  virtual void Receive(std::string& bytes) = 0;
  // Queues the bytes and starts writing them.
  virtual void Send(std::string_view bytes) = 0;
  // What was sent before still goes out, if the peer takes it soon.
  virtual void Close() = 0;
  // Ends it at once with a reset, and whatever was sent before is lost: for one whom nothing is told, so
  // that its socket is gone by the next turn of whoever carries it.
  virtual void Reset() { Close(); }

  virtual Status GetStatus() const = 0;
  // Bytes sent that the peer has not taken yet, those that the kernel holds for it too. It may ask the
  // kernel, so the server reads it once a frame, and when a view is asked for.
  virtual size_t Backlog() = 0;
  // The peer's address, without a port.
  virtual const std::string& Address() const = 0;
  // Whether this joins a local host to its own client.
  virtual bool IsLocal() const { return false; }
  // From now on the link hands over whole messages of at most this length, and what follows a longer or
  // shorter one as it comes. 0, the start, hands over bytes as they come.
  virtual void LimitMessages(size_t /*maxLength*/) {}
  // Why the listener's admission refused this connection, which it let in only for its peer to read that.
  virtual Refusal Refused() const { return {}; }
  // Its peer has passed the version check, as a real client does first: among the strangers, it is pushed
  // out only after the others, and only once it has had time to log in.
  virtual void Vouched() {}
  // Its peer has logged in: it is no longer one of the strangers whom its listener keeps in check.
  virtual void Admitted() {}
  // Whether its listener names it in TakeNews whenever Receive has something new for it, bytes or its
  // close; a link that does not is read every frame.
  virtual bool TellsNews() const { return false; }
};

// A line's connect rate, which the gate hands to the accept side with a connect that it closed for that rate,
// so that the accept side refuses the line's next connects itself, without a trip to the frame, as the gate's
// rule would: while `limit` of the line's latest attempts, those that it refuses itself among them, lie
// within `window`, and no later than `quiet`, when the gate would log or tell a refusal again. Seconds, the
// ages before the gate's judgement.
struct KeptRate {
  // The latest attempts that the gate counted, oldest first.
  std::vector<double> ages;
  int limit = 0;
  double window = 0;
  double quiet = 0;
};

// What becomes of a new connection, decided before any TLS work.
struct Admission {
  enum Kind { Welcome, Refuse, Close };
  Kind kind = Welcome;
  // For one that is refused: what its peer is told once the handshake is done, before it is closed.
  Refusal reason;
  // For one closed by its line's connect rate, which the accept side may keep; a limit of 0 keeps none.
  KeptRate kept;
};

// Asked with the peer's whole address, its keys (KeysOf, read once for each accept) and how many connections
// are open from its line and from its /48 (address_keys.h), the new one and those still in their handshake
// among them.
using AdmissionGate =
    std::function<Admission(const std::string& address, const AddressKeys& keys, OpenFrom open)>;

// Where a server's new links come from.
class Listener {
 public:
  virtual ~Listener() = default;

  // Moves every link of this listener along; called once a frame, before they are read.
  virtual void Poll() = 0;
  // The next link that is open, or none.
  virtual std::unique_ptr<Link> Accept() = 0;
  // Lets what the frame sent and closed go; called once a frame, after the last Send.
  virtual void Flush() {}
  // Adds each link that tells news and has some since the last call, once; right after Poll, while no link
  // has been destroyed since.
  virtual void TakeNews(std::vector<Link*>& /*links*/) {}
  // Asked for each connection that it accepts from now on; without it, all are welcome.
  virtual void SetAdmission(AdmissionGate /*gate*/) {}
};

struct LinkPair {
  std::unique_ptr<Link> serverEnd;
  std::unique_ptr<Link> clientEnd;
};

// The in-process connection of a local host. It carries the same bytes as a remote one.
LinkPair MakeLocalLink();
// An in-process connection that the server takes for a remote one from that address.
LinkPair MakeMemoryLink(const std::string& clientAddress);

}  // namespace saltmere

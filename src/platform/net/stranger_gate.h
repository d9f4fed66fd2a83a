// What a listener lets in, and how many strangers it keeps: the handshakes under way and the links that have
// finished TLS but not logged in, each bounded in all, and the descriptors left for the saves. Private to
// this folder; main thread only, but for the count of open sockets.
//
// Past either bound, a newcomer takes the place of the oldest, whatever its address: a real handshake ends in
// milliseconds, so only a stranger's grows old. A link whose peer passed the version check, as a real client
// does at once, is vouched for: it leaves the other strangers, and is pushed out, under a bound of its own,
// only once it has had more time than a login needs. Every socket that the listener holds counts from its
// accept until its descriptor is closed, closing ones too, and together they stay below the descriptor
// limit less a reserve for the saves, the status file, the control folder, the log and whatever else the
// server opens; near it, a stranger or a handshake that has waited long gives way, with a reset that frees
// its descriptor at once or at its thread's next turn, and otherwise the newcomer is turned away. When
// players alone fill their share, newcomers finish TLS only to be told that the server is full.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/net/address_tally.h"
#include "platform/net/link.h"
#include "platform/net/open_sockets.h"

namespace saltmere {

struct TlsLimits;

class StrangerGate {
  struct Book;

 public:
  // A connection's place from its accept to its close; among the strangers from its handshake's end to its
  // login. It may outlive its gate.
  class Pass {
   public:
    Pass() = default;
    Pass(Pass&& other) noexcept = default;
    Pass& operator=(Pass&& other) noexcept;
    ~Pass() { Leave(); }

    const std::string& Address() const { return address.Address(); }
    // What the address's line is counted by, beside the others of that line.
    const std::string& Line() const { return address.Keys().line; }
    // Its place in the order of arrival.
    uint64_t Key() const { return key; }
    // The address's rules refused it, and its peer is only to be told why: it takes no stranger's place. One
    // told that the server is full is a stranger like any other.
    bool OnlyTold() const { return onlyTold; }
    // Its peer has passed the version check.
    void Vouched();
    // Its peer has logged in: it is no longer pushed out for a newcomer, and counts among the players.
    void Admitted();

   private:
    friend StrangerGate;
    Pass(std::shared_ptr<Book> book, uint64_t key, AddressTally::Ticket address);
    void Leave();

    std::shared_ptr<Book> book;
    uint64_t key = 0;
    AddressTally::Ticket address;
    bool onlyTold = false;
    bool admitted = false;
  };

  struct Bounds {
    int descriptors = 0;
    int reserved = 0;
    // Links of every kind, handshakes among them.
    int links = 0;
    int handshakes = 0;
    int strangers = 0;
    // Strangers vouched for, apart from the others.
    int vouched = 0;
    // Past this many open sockets, below `links`, a newcomer needs a stranger or a handshake to give way.
    int crowded = 0;
    // What is left of `links` when the strangers hold all that they may.
    int players = 0;
  };

  // `dropHandshake` ends the handshake of that key at once, which the gate has already forgotten.
  StrangerGate(const TlsLimits& limits, int descriptorLimit, std::function<void(uint64_t)> dropHandshake);
  StrangerGate(const StrangerGate&) = delete;
  ~StrangerGate();

  // Once the listener holds all that it keeps open, with the descriptors then in use; says so in the log.
  void Start(int descriptorsInUse);
  const Bounds& GetBounds() const { return bounds; }

  void SetAdmission(AdmissionGate wanted) { gate = std::move(wanted); }
  // Right after its accept, before Enter: a socket's place in the count of those open.
  OpenSocket CountSocket() { return OpenSocket(sockets); }
  // The count itself, for a thread that accepts.
  SocketCount Sockets() const { return sockets; }
  int OpenSockets() const { return sockets->load(std::memory_order_relaxed); }
  int Players() const { return book->players; }
  // At an accept, before any TLS work: a place for it, with the refusal that its peer is to be told, or none,
  // when it is to be reset at once. It may end the oldest handshake or push out the oldest stranger.
  std::optional<Pass> Enter(std::string address, Refusal& refused, double now);
  // The same, with the address's keys already read (KeysOf); with the connects of its line that the accept
  // side refused by a rate that it kept and those whose peers were gone before they were counted, as seconds
  // before now (address_keys.h, OpenFrom), and where to put the line's rate when the admission closes it for
  // that rate and the accept side may keep it (link.h, KeptRate).
  std::optional<Pass> Enter(std::string address, AddressKeys keys, Refusal& refused, double now,
                            std::span<const double> refusedAges = {}, std::span<const double> goneAges = {},
                            KeptRate* kept = nullptr);
  // A connection whose peer reset or closed it before its turn: the admission counts it as it counts every
  // connect, and may tell the accept side to keep its line's rate, as Enter does, but it takes no place and
  // begins no handshake, which could only fail.
  void EnterGone(const std::string& address, const AddressKeys& keys, std::span<const double> refusedAges,
                 std::span<const double> goneAges, KeptRate* kept);
  // Its handshake began, by the listener's key, which rises with each; `told` for a pass that is OnlyTold.
  void Began(uint64_t handshake, uint64_t pass, double now, bool told = false);
  double BeganAt(uint64_t handshake) const;
  // It failed or timed out; the listener's own end of one that the gate dropped is not asked for.
  void Ended(uint64_t handshake);
  bool IsPending(uint64_t handshake) const { return handshakes.contains(handshake); }
  int Handshakes() const { return static_cast<int>(handshakes.size()); }
  // Its handshake opened `link`, which holds the pass of that accept: it joins the strangers, unless it is
  // only to be told its refusal, which closes it.
  void Opened(uint64_t handshake, Link& link);
  // Accepts fail for want of descriptors, or the sockets open come near the limit: resets a stranger or a
  // handshake that has waited long, if there is one. Says whether it did.
  bool MakeRoom(double now);

  // Once a frame: the security lines of the last minute, and whether a crowd has just passed, whose memory
  // is worth giving back.
  bool Settle(double now);
  // The strangers pushed out since the last call, closed.
  void TakeNews(std::vector<Link*>& links);

 private:
  struct Stranger {
    Link* link;
    // When it opened, or was vouched for.
    double since;
    uint64_t pass;
  };
  // By the order in which they opened, or were vouched for, and so oldest first.
  using Strangers = std::map<uint64_t, Stranger>;
  struct Book {
    // Null once the gate is gone.
    StrangerGate* gate = nullptr;
    // Passes of every kind, and those admitted.
    int links = 0;
    int players = 0;
    uint64_t lastKey = 0;
    uint64_t lastOrder = 0;
    Strangers strangers;
    Strangers vouched;
    // Where each pass is among them, by its key: whether vouched for, and its order.
    std::unordered_map<uint64_t, std::pair<bool, uint64_t>> places;

    void Forget(uint64_t pass);
  };
  struct Handshake {
    double began;
    uint64_t pass;
    bool told;
  };

  // What the address's rules refuse is told only where that costs nobody else a place; the newcomer's socket
  // is among those open.
  bool RoomToTell() const { return OpenSockets() <= bounds.crowded && Handshakes() < bounds.handshakes; }
  void Vouch(uint64_t pass);
  bool PushOut(Strangers& from, double minAge, double now);
  bool EndHandshake(double minAge, double now);
  void NoteLines(double now);

  Bounds bounds;
  int wantedHandshakes;
  int wantedStrangers;
  std::function<void(uint64_t)> dropHandshake;
  AdmissionGate gate;
  AddressTally tally;
  std::shared_ptr<Book> book = std::make_shared<Book>();
  // Handshakes under way by the listener's key, and so oldest first, with when each began.
  std::map<uint64_t, Handshake> handshakes;
  double now = 0;
  std::vector<Link*> pushedOut;
  // Since the last line of the log that counts each.
  int handshakesEnded = 0;
  int strangersPushedOut = 0;
  int turnedAway = 0;
  int toldFull = 0;
  static constexpr double LinePeriod = 60;
  // The give-back keeps the kernel 15 to 25 ms: a crowd that fills and drains again and again gets it no
  // more often than this.
  static constexpr double GiveBackPeriod = 60;
  Interval handshakeLine{LinePeriod};
  Interval strangerLine{LinePeriod};
  Interval reserveLine{LinePeriod};
  Interval fullLine{LinePeriod};
  bool flooded = false;
  // The most passes at once since the memory was last given back.
  int highMark = 0;
  Interval giveBack{GiveBackPeriod};
  SocketCount sockets = std::make_shared<std::atomic<int>>(0);
};

}  // namespace saltmere

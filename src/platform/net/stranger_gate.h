// What a listener lets in, and how many strangers it keeps: the handshakes under way and the links that have
// finished TLS but not logged in, each bounded in all, and the descriptors left for the saves. Private to
// this folder; main thread only.
//
// Past either bound, a newcomer takes the place of the oldest, whatever its address: a real handshake ends in
// milliseconds and a real login well under a second, so only a stranger's grows old. Handshakes, strangers
// and players together stay below the descriptor limit less a reserve for the saves, the status file, the
// control folder, the log and whatever else the server opens; near it, the oldest stranger gives way if it
// has waited long, and otherwise the newcomer is turned away. When players alone fill their share, newcomers
// finish TLS only to be told that the server is full.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/net/address_tally.h"
#include "platform/net/link.h"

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
    // Its place in the order of arrival.
    uint64_t Key() const { return key; }
    // Its peer has logged in: it is no longer pushed out for a newcomer.
    void Admitted();

   private:
    friend StrangerGate;
    Pass(std::shared_ptr<Book> book, uint64_t key, AddressTally::Ticket address);
    void Leave();

    std::shared_ptr<Book> book;
    uint64_t key = 0;
    AddressTally::Ticket address;
  };

  struct Bounds {
    int descriptors = 0;
    int reserved = 0;
    // Links of every kind, handshakes among them.
    int links = 0;
    int handshakes = 0;
    int strangers = 0;
    // What is left of `links` when the strangers hold all that they may.
    int players = 0;
  };

  // `dropHandshake` ends the handshake of that key at once, which the gate has already forgotten.
  StrangerGate(const TlsLimits& limits, int descriptorLimit, std::function<void(uint64_t)> dropHandshake);
  StrangerGate(const StrangerGate&) = delete;

  // Once the listener holds all that it keeps open, with the descriptors then in use; says so in the log.
  void Start(int descriptorsInUse);
  const Bounds& GetBounds() const { return bounds; }

  void SetAdmission(AdmissionGate wanted) { gate = std::move(wanted); }
  // At an accept, before any TLS work: a place for it, with the refusal that its peer is to be told, or none,
  // when it is to be reset at once. It may end the oldest handshake or push out the oldest stranger.
  std::optional<Pass> Enter(const std::string& address, Refusal& refused, double now);
  // Its handshake began, by the listener's key, which rises with each.
  void Began(uint64_t handshake, uint64_t pass, double now);
  double BeganAt(uint64_t handshake) const;
  // It failed or timed out; the listener's own end of one that the gate dropped is not asked for.
  void Ended(uint64_t handshake);
  bool IsPending(uint64_t handshake) const { return handshakes.contains(handshake); }
  int Handshakes() const { return static_cast<int>(handshakes.size()); }
  // Its handshake opened `link`, which holds the pass of that accept: it joins the strangers.
  void Opened(uint64_t handshake, Link& link);
  // Accepts fail for want of descriptors: ends a handshake or a stranger that has waited long, if there is
  // one. Says whether it did.
  bool MakeRoom(double now);

  // Once a frame: the security lines of the last minute, and whether a crowd has just passed, whose memory
  // is worth giving back.
  bool Settle(double now);
  // The strangers pushed out since the last call, closed.
  void TakeNews(std::vector<Link*>& links);

 private:
  struct Stranger {
    Link* link;
    double opened;
  };
  struct Book {
    int links = 0;
    uint64_t lastKey = 0;
    // By the key of their pass, and so oldest first.
    std::map<uint64_t, Stranger> strangers;
  };
  struct Handshake {
    double began;
    uint64_t pass;
  };

  bool PushOutStranger(double minAge, double now);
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
  Interval giveBack{GiveBackPeriod};
};

}  // namespace saltmere

#include "platform/net/stranger_gate.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/net/tls_link.h"

namespace saltmere {
namespace {

// Strangers never hold more than these shares of the descriptors.
constexpr int HandshakeShare = 4;
constexpr int StrangerShare = 4;
// Kept for the saves and every other file: a save writes one file at a time, but the log, the status file,
// the control folder, the economy's copies and the mail take theirs too.
constexpr int ReserveShare = 16;
constexpr int LeastReserve = 64;
constexpr int MostReserve = 1024;
// Strangers vouched for are at most this share of the strangers' bound.
constexpr int VouchedShare = 4;
// A login takes a few frames and a round trip, well under a second even on a slow link: one vouched for is
// kept this long, and the authenticator's own time-out ends it later.
constexpr double VouchedGraceSeconds = 5;
// Near the limit, a handshake or a stranger older than this makes room for a newcomer.
constexpr double StaleSeconds = 1;
// Past this share of the open sockets' bound, each newcomer has a stranger or a handshake reset for it,
// whose descriptor is gone at its thread's next turn; past the bound itself a newcomer is turned away, so
// no more are owed than this margin, however many a frame accepts.
constexpr int CrowdedShare = 8;
constexpr int MostCrowded = 128;
// A crowd is this share of either bound at once, or a fall of this share of both together from the most
// passes at once; it has passed when no more than the second share is left of each: then the allocator
// gives back to the system what it held.
constexpr int FloodShare = 2;
constexpr int FallShare = 8;
constexpr int CalmShare = 16;

}  // namespace

StrangerGate::Pass& StrangerGate::Pass::operator=(Pass&& other) noexcept {
  if (this == &other) return *this;
  Leave();
  book = std::move(other.book);
  key = other.key;
  address = std::move(other.address);
  onlyTold = other.onlyTold;
  admitted = std::exchange(other.admitted, false);
  return *this;
}

StrangerGate::Pass::Pass(std::shared_ptr<Book> book, uint64_t key, AddressTally::Ticket address)
    : book(std::move(book)), key(key), address(std::move(address)) {
  ++this->book->links;
}

void StrangerGate::Pass::Vouched() {
  if (book && book->gate && !admitted) book->gate->Vouch(key);
}

void StrangerGate::Pass::Admitted() {
  if (!book || std::exchange(admitted, true)) return;
  book->Forget(key);
  ++book->players;
}

void StrangerGate::Pass::Leave() {
  if (!book) return;
  book->Forget(key);
  --book->links;
  if (admitted) --book->players;
  book.reset();
}

void StrangerGate::Book::Forget(uint64_t pass) {
  const auto found = places.find(pass);
  if (found == places.end()) return;
  const auto [isVouched, order] = found->second;
  (isVouched ? vouched : strangers).erase(order);
  places.erase(found);
}

StrangerGate::StrangerGate(const TlsLimits& limits, int descriptorLimit,
                           std::function<void(uint64_t)> dropHandshake)
    : wantedHandshakes(limits.maxHandshakes),
      wantedStrangers(limits.maxStrangers),
      dropHandshake(std::move(dropHandshake)) {
  bounds.descriptors = descriptorLimit;
  bounds.reserved = std::clamp(descriptorLimit / ReserveShare, LeastReserve, MostReserve);
  book->gate = this;
  Start(0);
}

StrangerGate::~StrangerGate() { book->gate = nullptr; }

void StrangerGate::Start(int descriptorsInUse) {
  const int limit = bounds.descriptors;
  bounds.links = std::max(limit - bounds.reserved - descriptorsInUse, 0);
  bounds.handshakes = std::clamp(wantedHandshakes, 0, limit / HandshakeShare);
  bounds.strangers = std::clamp(wantedStrangers, 0, limit / StrangerShare);
  bounds.vouched = bounds.strangers > 0 ? std::max(bounds.strangers / VouchedShare, 1) : 0;
  bounds.crowded = bounds.links - std::clamp(bounds.links / CrowdedShare, 1, MostCrowded);
  bounds.players = std::max(bounds.links - bounds.handshakes - bounds.strangers - bounds.vouched, 0);
  if (descriptorsInUse == 0) return;
  Log::Info(
      "Saltmere: dosya tanimlayicisi siniri {}: en cok {} oyuncu, {} el sikisma, giris yapmamis {} "
      "baglanti ve surumu dogrulanmis {} baglanti daha; {} tanimlayici kayitlara ve diger dosyalara ayrildi",
      limit, bounds.players, bounds.handshakes, bounds.strangers, bounds.vouched, bounds.reserved);
}

std::optional<StrangerGate::Pass> StrangerGate::Enter(std::string address, Refusal& refused, double time) {
  AddressKeys keys = KeysOf(address);
  return Enter(std::move(address), std::move(keys), refused, time);
}

// The keys are read once, for the tally, the admission and the pass.
std::optional<StrangerGate::Pass> StrangerGate::Enter(std::string address, AddressKeys keys, Refusal& refused,
                                                      double time, std::span<const double> refusedAges,
                                                      std::span<const double> goneAges, KeptRate* kept) {
  now = time;
  // The newcomer's socket is among those open.
  const int open = OpenSockets();
  const bool roomToTell = RoomToTell();
  Admission admission{};
  if (gate) {
    const OpenFrom from = tally.Of(keys);
    admission = gate(address, keys, {from.line + 1, from.wide + 1, roomToTell, refusedAges, goneAges});
  }
  if (admission.kind == Admission::Close) {
    if (kept) *kept = std::move(admission.kept);
    return std::nullopt;
  }
  const bool told = admission.kind == Admission::Refuse;
  if (told && !roomToTell) return std::nullopt;
  // Before any save is short of a descriptor.
  if (open > bounds.links || (open > bounds.crowded && !MakeRoom(now))) {
    ++turnedAway;
    return std::nullopt;
  }
  // One who would only be told that the server is full ends no handshake of another.
  const bool full = !told && book->players >= bounds.players;
  if (Handshakes() >= bounds.handshakes && !full) EndHandshake(0, now);
  if (Handshakes() >= bounds.handshakes) return std::nullopt;
  if (full) {
    ++toldFull;
    admission = {Admission::Refuse, "Sunucu şu an dolu. Biraz sonra tekrar dene."};
  }
  refused = std::move(admission.reason);
  Pass pass(book, ++book->lastKey, tally.Take(std::move(address), std::move(keys)));
  pass.onlyTold = told;
  return pass;
}

void StrangerGate::EnterGone(const std::string& address, const AddressKeys& keys,
                             std::span<const double> refusedAges, std::span<const double> goneAges,
                             KeptRate* kept) {
  if (!gate) return;
  const OpenFrom from = tally.Of(keys);
  Admission admission =
      gate(address, keys, {from.line + 1, from.wide + 1, RoomToTell(), refusedAges, goneAges});
  if (admission.kind == Admission::Close && kept) *kept = std::move(admission.kept);
}

void StrangerGate::Began(uint64_t handshake, uint64_t pass, double time, bool told) {
  handshakes.emplace(handshake, Handshake{time, pass, told});
}

double StrangerGate::BeganAt(uint64_t handshake) const {
  const auto found = handshakes.find(handshake);
  return found == handshakes.end() ? now : found->second.began;
}

void StrangerGate::Ended(uint64_t handshake) { handshakes.erase(handshake); }

void StrangerGate::Opened(uint64_t handshake, Link& link) {
  const auto found = handshakes.find(handshake);
  if (found == handshakes.end()) return;
  const uint64_t pass = found->second.pass;
  const bool told = found->second.told;
  handshakes.erase(found);
  if (told) return;
  if (std::ssize(book->strangers) >= bounds.strangers) PushOut(book->strangers, 0, now);
  const uint64_t order = ++book->lastOrder;
  book->strangers.emplace(order, Stranger{&link, now, pass});
  book->places[pass] = {false, order};
}

// One past the bound of those vouched for waits among the others for one of them to have had its grace.
void StrangerGate::Vouch(uint64_t pass) {
  const auto found = book->places.find(pass);
  if (found == book->places.end() || found->second.first) return;
  if (std::ssize(book->vouched) >= bounds.vouched && !PushOut(book->vouched, VouchedGraceSeconds, now))
    return;
  const auto stranger = book->strangers.find(found->second.second);
  Link* link = stranger->second.link;
  book->strangers.erase(stranger);
  const uint64_t order = ++book->lastOrder;
  book->vouched.emplace(order, Stranger{link, now, pass});
  found->second = {true, order};
}

bool StrangerGate::MakeRoom(double time) {
  now = time;
  const bool older = !handshakes.empty() && !book->strangers.empty() &&
                     book->strangers.begin()->second.since < handshakes.begin()->second.began;
  if (older && PushOut(book->strangers, StaleSeconds, now)) return true;
  return EndHandshake(StaleSeconds, now) || PushOut(book->strangers, StaleSeconds, now) ||
         PushOut(book->vouched, VouchedGraceSeconds, now);
}

bool StrangerGate::EndHandshake(double minAge, double time) {
  if (handshakes.empty() || time - handshakes.begin()->second.began < minAge) return false;
  const uint64_t key = handshakes.begin()->first;
  handshakes.erase(handshakes.begin());
  dropHandshake(key);
  ++handshakesEnded;
  return true;
}

// It is told nothing, so it is reset: a graceful close would keep its descriptor for a second or more.
bool StrangerGate::PushOut(Strangers& from, double minAge, double time) {
  if (from.empty() || time - from.begin()->second.since < minAge) return false;
  const Stranger oldest = from.begin()->second;
  from.erase(from.begin());
  book->places.erase(oldest.pass);
  oldest.link->Reset();
  pushedOut.push_back(oldest.link);
  ++strangersPushedOut;
  return true;
}

void StrangerGate::TakeNews(std::vector<Link*>& links) {
  links.insert(links.end(), pushedOut.begin(), pushedOut.end());
  pushedOut.clear();
}

bool StrangerGate::Settle(double time) {
  now = time;
  NoteLines(now);
  const int under = Handshakes();
  const int strangers = static_cast<int>(book->strangers.size() + book->vouched.size());
  const int bound = bounds.strangers + bounds.vouched;
  highMark = std::max(highMark, book->links);
  const int fall = std::max((bounds.handshakes + bound) / FallShare, 1);
  if ((under > 0 && under * FloodShare >= bounds.handshakes) ||
      (strangers > 0 && strangers * FloodShare >= bound) || highMark - book->links >= fall) {
    flooded = true;
  }
  if (flooded && under * CalmShare <= bounds.handshakes && strangers * CalmShare <= bound &&
      giveBack.Due(now)) {
    flooded = false;
    highMark = book->links;
    return true;
  }
  return false;
}

// Once a minute while a bound is being hit: a crowd of strangers is otherwise silent, each within the limits
// of its address.
void StrangerGate::NoteLines(double time) {
  if (handshakesEnded > 0 && handshakeLine.Due(time)) {
    Log::Warning(
        "Saltmere GUVENLIK: bitmemis el sikismalari {} sinirinda; son satirdan beri en eski {} tanesi yeni "
        "gelenlere yer acmak icin kesildi",
        bounds.handshakes, std::exchange(handshakesEnded, 0));
  }
  if (strangersPushedOut > 0 && strangerLine.Due(time)) {
    Log::Warning(
        "Saltmere GUVENLIK: giris yapmamis baglantilar {} sinirinda; son satirdan beri en eski {} tanesi "
        "yeni gelenlere yer acmak icin kesildi",
        bounds.strangers, std::exchange(strangersPushedOut, 0));
  }
  if (turnedAway > 0 && reserveLine.Due(time)) {
    Log::Warning(
        "Saltmere: dosya tanimlayicilari kayitlara ayrilanlara kadar dolu ({} baglanti: {} oyuncu, {} el "
        "sikisma, giris yapmamis {}); son satirdan beri {} yeni baglanti sessizce geri cevrildi. Siniri "
        "LimitNOFILE ile yukseltin.",
        bounds.links, book->players, Handshakes(), book->strangers.size() + book->vouched.size(),
        std::exchange(turnedAway, 0));
  }
  if (toldFull > 0 && fullLine.Due(time)) {
    Log::Warning(
        "Saltmere: sunucu {} oyuncuyla dolu; son satirdan beri {} yeni baglantiya dolu oldugu soylendi",
        bounds.players, std::exchange(toldFull, 0));
  }
}

}  // namespace saltmere

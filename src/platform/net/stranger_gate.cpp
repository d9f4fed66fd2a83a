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
// Near the limit, a handshake or a stranger older than this makes room for a newcomer.
constexpr double StaleSeconds = 1;
// A crowd is this share of either bound at once, and it has passed when no more than the second share is
// left of both: then the allocator gives back to the system what it held.
constexpr int FloodShare = 2;
constexpr int CalmShare = 16;

}  // namespace

StrangerGate::Pass& StrangerGate::Pass::operator=(Pass&& other) noexcept {
  if (this == &other) return *this;
  Leave();
  book = std::move(other.book);
  key = other.key;
  address = std::move(other.address);
  return *this;
}

StrangerGate::Pass::Pass(std::shared_ptr<Book> book, uint64_t key, AddressTally::Ticket address)
    : book(std::move(book)), key(key), address(std::move(address)) {
  ++this->book->links;
}

void StrangerGate::Pass::Admitted() {
  if (book) book->strangers.erase(key);
}

void StrangerGate::Pass::Leave() {
  if (!book) return;
  book->strangers.erase(key);
  --book->links;
  book.reset();
}

StrangerGate::StrangerGate(const TlsLimits& limits, int descriptorLimit,
                           std::function<void(uint64_t)> dropHandshake)
    : wantedHandshakes(limits.maxHandshakes),
      wantedStrangers(limits.maxStrangers),
      dropHandshake(std::move(dropHandshake)) {
  bounds.descriptors = descriptorLimit;
  bounds.reserved = std::clamp(descriptorLimit / ReserveShare, LeastReserve, MostReserve);
  Start(0);
}

void StrangerGate::Start(int descriptorsInUse) {
  const int limit = bounds.descriptors;
  bounds.links = std::max(limit - bounds.reserved - descriptorsInUse, 0);
  bounds.handshakes = std::clamp(wantedHandshakes, 0, limit / HandshakeShare);
  bounds.strangers = std::clamp(wantedStrangers, 0, limit / StrangerShare);
  bounds.players = std::max(bounds.links - bounds.handshakes - bounds.strangers, 0);
  if (descriptorsInUse == 0) return;
  Log::Info(
      "Saltmere: dosya tanimlayicisi siniri {}: en cok {} oyuncu, {} el sikisma ve giris yapmamis {} "
      "baglanti; {} tanimlayici kayitlara ve diger dosyalara ayrildi",
      limit, bounds.players, bounds.handshakes, bounds.strangers, bounds.reserved);
}

std::optional<StrangerGate::Pass> StrangerGate::Enter(const std::string& address, Refusal& refused,
                                                      double time) {
  now = time;
  Admission admission = gate ? gate(address, tally.Of(address) + 1) : Admission{};
  if (admission.kind == Admission::Close) return std::nullopt;
  // Before any save is short of a descriptor.
  if (book->links >= bounds.links && !MakeRoom(now)) {
    ++turnedAway;
    return std::nullopt;
  }
  if (Handshakes() >= bounds.handshakes && EndHandshake(0, now)) ++handshakesEnded;
  if (Handshakes() >= bounds.handshakes) return std::nullopt;
  const int players = book->links - Handshakes() - static_cast<int>(book->strangers.size());
  if (admission.kind == Admission::Welcome && players >= bounds.players) {
    ++toldFull;
    admission = {Admission::Refuse, "Sunucu şu an dolu. Biraz sonra tekrar dene."};
  }
  refused = std::move(admission.reason);
  return Pass(book, ++book->lastKey, tally.Take(address));
}

void StrangerGate::Began(uint64_t handshake, uint64_t pass, double time) {
  handshakes.emplace(handshake, Handshake{time, pass});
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
  handshakes.erase(found);
  if (std::ssize(book->strangers) >= bounds.strangers && PushOutStranger(0, now)) ++strangersPushedOut;
  book->strangers.emplace(pass, Stranger{&link, now});
}

bool StrangerGate::MakeRoom(double time) {
  now = time;
  const bool older = !handshakes.empty() && !book->strangers.empty() &&
                     book->strangers.begin()->second.opened < handshakes.begin()->second.began;
  if (older && PushOutStranger(StaleSeconds, now)) return true;
  return EndHandshake(StaleSeconds, now) || PushOutStranger(StaleSeconds, now);
}

bool StrangerGate::EndHandshake(double minAge, double time) {
  if (handshakes.empty() || time - handshakes.begin()->second.began < minAge) return false;
  const uint64_t key = handshakes.begin()->first;
  handshakes.erase(handshakes.begin());
  dropHandshake(key);
  return true;
}

bool StrangerGate::PushOutStranger(double minAge, double time) {
  auto& strangers = book->strangers;
  if (strangers.empty() || time - strangers.begin()->second.opened < minAge) return false;
  Link* link = strangers.begin()->second.link;
  strangers.erase(strangers.begin());
  link->Close();
  pushedOut.push_back(link);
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
  const int strangers = static_cast<int>(book->strangers.size());
  if ((under > 0 && under * FloodShare >= bounds.handshakes) ||
      (strangers > 0 && strangers * FloodShare >= bounds.strangers)) {
    flooded = true;
  } else if (flooded && under * CalmShare <= bounds.handshakes && strangers * CalmShare <= bounds.strangers &&
             giveBack.Due(now)) {
    flooded = false;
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
        "Saltmere: dosya tanimlayicilari kayitlara ayrilanlara kadar dolu ({} baglanti); son satirdan beri {} "
        "yeni baglanti geri cevrildi. Siniri LimitNOFILE ile yukseltin.",
        bounds.links, std::exchange(turnedAway, 0));
  }
  if (toldFull > 0 && fullLine.Due(time)) {
    Log::Warning(
        "Saltmere: sunucu {} oyuncuyla dolu; son satirdan beri {} yeni baglantiya dolu oldugu soylendi",
        bounds.players, std::exchange(toldFull, 0));
  }
}

}  // namespace saltmere

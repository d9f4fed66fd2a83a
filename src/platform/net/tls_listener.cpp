// The server's side of tls_link.h.
#include <fcntl.h>
#include <malloc.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/v6_only.hpp>
#include <cerrno>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <string_view>
#include <unordered_set>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/net/handshake_turns.h"
#include "platform/net/link_threads.h"
#include "platform/net/tls_channel.h"

namespace saltmere {
namespace {

using asio::ip::tcp;

constexpr size_t ReadLimit = 32 * 1024;
constexpr int AcceptsPerPoll = 128;
// When descriptors run out, a handshake older than this makes room for a newcomer.
constexpr double StaleHandshakeSeconds = 1;
constexpr double WarningPeriod = 60;
// A flood is this share of the limit in all under way at once, and it has passed when no more than the
// second share is left: then the allocator gives back to the system what the flood's handshakes held.
constexpr size_t FloodShare = 2;
constexpr size_t CalmShare = 16;
// The give-back keeps the kernel 15 to 25 ms: a crowd that fills and drains again and again gets it no more
// often than this.
constexpr double GiveBackPeriod = 60;
constexpr long CertificateSeconds = 10L * 365 * 24 * 3600;
constexpr int MaxReservedDescriptors = 1 << 16;

class AcceptedLink final : public TlsLink {
 public:
  AcceptedLink(std::shared_ptr<asio::io_context> io, std::shared_ptr<TlsChannel> channel,
               AddressTally::Ticket ticket, Refusal refused)
      : io(std::move(io)),
        channel(std::move(channel)),
        ticket(std::move(ticket)),
        refused(std::move(refused)) {}
  ~AcceptedLink() override { channel->Close(); }

  void Receive(std::string& bytes) override { channel->Receive(bytes); }
  void Send(std::string_view bytes) override { channel->Send(bytes); }
  void Close() override { channel->Close(); }
  Status GetStatus() const override { return channel->GetStatus(); }
  size_t Backlog() override { return channel->Unread(); }
  const std::string& Address() const override { return ticket.Address(); }
  const Refusal& Failure() const override { return channel->Failure(); }
  Refusal Refused() const override { return refused; }

 private:
  std::shared_ptr<asio::io_context> io;
  std::shared_ptr<TlsChannel> channel;
  AddressTally::Ticket ticket;
  Refusal refused;
};

// TLS wants a certificate, but clients look only at the key in it.
OpenSslPtr<X509> SelfSigned(EVP_PKEY* key) {
  OpenSslPtr<X509> certificate(X509_new());
  X509* x509 = certificate.get();
  X509_set_version(x509, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
  X509_gmtime_adj(X509_getm_notBefore(x509), 0);
  X509_gmtime_adj(X509_getm_notAfter(x509), CertificateSeconds);
  X509_NAME* name = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("Saltmere"), -1, -1,
                             0);
  X509_set_issuer_name(x509, name);
  X509_set_pubkey(x509, key);
  return X509_sign(x509, key, nullptr) > 0 ? std::move(certificate) : nullptr;
}

// The usual soft limit of 1,024 is less than a full server needs.
int RaiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  const rlimit raised{limit.rlim_max, limit.rlim_max};
  if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, IntMax));
}

// Each time that the table of a process's descriptors doubles, the kernel makes the process's threads wait
// for one another, 20 to 30 ms here: it grows once, at the start, to the most that a server may need.
void ReserveDescriptors(int beside, int count) {
  const int highest = fcntl(beside, F_DUPFD_CLOEXEC, std::min(count, MaxReservedDescriptors) - 1);
  if (highest >= 0) close(highest);
}

std::string AddressText(const asio::ip::address& address) {
  const bool mapped = address.is_v6() && address.to_v6().is_v4_mapped();
  return mapped ? make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string() : address.to_string();
}

class SocketListener final : public TlsListener {
 public:
  SocketListener(const TlsLimits& wanted, int threads) : limits(wanted), descriptors(RaiseDescriptorLimit()) {
    // Strangers must never hold the descriptors that players and saves need.
    limits.maxHandshakes = std::min(limits.maxHandshakes, descriptors / 4);
    if (threads > 0) {
      carriers = std::make_unique<LinkThreads>(
          threads,
          LinkThreads::Handshakes{context.get(), limits.handshakeSeconds, limits.handshakeStepsPerTurn});
    }
  }

  ~SocketListener() override {
    for (auto& [key, handshake] : pending) {
      if (handshake.channel) handshake.channel->Drop({});
    }
  }

  Refusal UseKeys(const ServerKeys& keys) {
    const OpenSslPtr<EVP_PKEY> key = ReadPrivateKey(keys.privateKey);
    const OpenSslPtr<X509> certificate = key ? SelfSigned(key.get()) : nullptr;
    if (certificate && SSL_CTX_use_cert_and_key(context.get(), certificate.get(), key.get(), nullptr, 1))
      return {};
    return TakeOpenSslError();
  }

  // Throws what the system refuses.
  void Listen(const std::string& bind, uint16_t wantedPort) {
    tcp::endpoint endpoint(asio::ip::make_address(bind.empty() ? "::" : bind), wantedPort);
    asio::error_code noIpv6;
    if (bind.empty() && acceptor.open(tcp::v6(), noIpv6)) endpoint = {tcp::v4(), wantedPort};
    if (!acceptor.is_open()) acceptor.open(endpoint.protocol());
    if (endpoint.address().is_v6()) acceptor.set_option(asio::ip::v6_only(false));
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.non_blocking(true);
    acceptor.bind(endpoint);
    acceptor.listen();
    port = acceptor.local_endpoint().port();
    ReserveDescriptors(acceptor.native_handle(), descriptors);
  }

  int Port() const override { return port; }

  void SetAdmission(AdmissionGate wanted) override { gate = std::move(wanted); }

  void Poll() override {
    now = time.Seconds();
    // First, so that the counts of the accepts below are those of now.
    if (carriers) TakeSettled();
    for (int i = 0; i < AcceptsPerPoll && AcceptSocket(); ++i) {
    }
    NotePushedOut();
    if (!carriers) {
      io->restart();
      io->poll();
      StepHandshakes();
      SettleHandshakes();
    }
    GiveBackAfterFlood();
  }

  std::unique_ptr<Link> Accept() override {
    if (opened.empty()) return nullptr;
    std::unique_ptr<Link> link = std::move(opened.front());
    opened.pop_front();
    return link;
  }

  void Flush() override {
    if (carriers) carriers->Flush();
  }

 private:
  // On a network thread, only its age is kept here.
  struct Handshake {
    std::shared_ptr<TlsChannel> channel;
    double began = 0;
    AddressTally::Ticket ticket;
    Refusal refused;
  };

  // Says whether there may be more.
  bool AcceptSocket() {
    tcp::endpoint peer;
    auto size = static_cast<socklen_t>(peer.capacity());
    const int descriptor =
        accept4(acceptor.native_handle(), peer.data(), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
      if (errno == ECONNABORTED || errno == EINTR) return true;
      if (warning.Due(now)) Log::Warning("Saltmere: baglanti kabul edilemedi: {}", std::strerror(errno));
      // A thread closes what it is told to only after the frame, so room is made for one newcomer a frame.
      return EvictHandshake(StaleHandshakeSeconds) && !carriers;
    }
    peer.resize(size);
    const std::string address = AddressText(peer.address());
    Admission admission = gate ? gate(address, tally.Of(address) + 1) : Admission{};
    // Past the limit in all, a newcomer takes the place of the oldest handshake, whatever its address: a
    // real one ends in milliseconds, so only a stranger's grows old, however many addresses the strangers
    // come from and however often they send a byte.
    const bool full = Count(pending) >= limits.maxHandshakes;
    if (admission.kind == Admission::Close || (full && !EvictHandshake(0))) {
      carriers ? carriers->TurnAway(descriptor) : ResetSocket(descriptor);
      return true;
    }
    pushedOut += full;
    if (carriers) {
      const uint64_t key =
          carriers->Handshake(descriptor, peer.protocol(), tally.Take(address), std::move(admission.reason));
      pending.emplace(key, Handshake{.began = now});
      return true;
    }
    tcp::socket socket(*io);
    asio::error_code error;
    socket.assign(peer.protocol(), descriptor, error);
    if (error) close(descriptor);
    const uint64_t key = ++lastKey;
    auto channel = TlsChannel::Start(std::move(socket), ReadLimit);
    channel->OnReadable([this, key] { turns.Queue(key); });
    pending.emplace(key, Handshake{.channel = std::move(channel),
                                   .began = now,
                                   .ticket = tally.Take(address),
                                   .refused = std::move(admission.reason)});
    return true;
  }

  // The oldest of all, if it is at least that old.
  bool EvictHandshake(double minAge) {
    if (pending.empty() || now - pending.begin()->second.began < minAge) return false;
    const auto oldest = pending.begin();
    if (oldest->second.channel) {
      oldest->second.channel->Drop({});
    } else {
      carriers->Cancel(oldest->first);
    }
    pending.erase(oldest);
    return true;
  }

  // Once a minute while the limit in all is being hit: a crowd of strangers is otherwise silent, each
  // within the limits of its address.
  void NotePushedOut() {
    if (pushedOut == 0 || !crowdWarning.Due(now)) return;
    Log::Warning(
        "Saltmere GUVENLIK: bitmemis el sikismalari {} sinirinda; son satirdan beri en eski {} tanesi yeni "
        "gelenlere yer acmak icin kesildi",
        limits.maxHandshakes, pushedOut);
    pushedOut = 0;
  }

  // What a flood's handshakes held, 30 to 50 kB each, stays with the allocator unless it is given back,
  // which is worth its cost only once a flood has passed; one that passes before the give-back is due again
  // waits for it.
  void GiveBackAfterFlood() {
    const size_t under = pending.size();
    const auto limit = static_cast<size_t>(limits.maxHandshakes);
    if (under * FloodShare >= limit && under > 0) {
      flooded = true;
    } else if (flooded && under * CalmShare <= limit && giveBack.Due(now)) {
      flooded = false;
      GiveBack();
    }
  }

  void TakeSettled() {
    for (LinkThreads::Settled& settled : carriers->Settle()) {
      if (pending.erase(settled.key) == 0) continue;
      if (settled.link) opened.push_back(std::move(settled.link));
    }
  }

  // As a network thread does, but in one turn a frame, which its millisecond alone bounds, since the links
  // are read elsewhere, in their Receive; and an address has one step a frame, so that a flood from one
  // address, which only a listener without admission lets in, makes nobody else wait.
  void StepHandshakes() {
    using Turns = HandshakeTurns<uint64_t>;
    steppedFrom.clear();
    turns.Take(IntMax, [this](uint64_t key) {
      const auto found = pending.find(key);
      if (found == pending.end() || !found->second.channel->Readable()) return Turns::Step::Gone;
      if (!steppedFrom.insert(found->second.ticket.Address()).second) return Turns::Step::Later;
      Step(key, found->second);
      return Turns::Step::Taken;
    });
  }

  void Step(uint64_t key, Handshake& handshake) {
    TlsChannel& channel = *handshake.channel;
    if (!channel.Session()) {
      channel.BeginSession(OpenSslPtr<SSL>(SSL_new(context.get())));
      SSL_set_accept_state(channel.Session());
    }
    channel.Handshake();
    if (channel.GetStatus() == Link::Status::Connecting && channel.Readable()) turns.Queue(key);
  }

  void SettleHandshakes() {
    for (auto entry = pending.begin(); entry != pending.end();)
      entry = Settled(entry->second) ? pending.erase(entry) : std::next(entry);
  }

  // Says whether the handshake is over, for better or worse.
  bool Settled(Handshake& handshake) {
    if (handshake.channel->GetStatus() == Link::Status::Open) {
      // The link may outlive this listener.
      handshake.channel->OnReadable(nullptr);
      opened.push_back(std::make_unique<AcceptedLink>(io, handshake.channel, std::move(handshake.ticket),
                                                      std::move(handshake.refused)));
    } else if (now - handshake.began > limits.handshakeSeconds) {
      handshake.channel->Drop({});
    }
    return handshake.channel->GetStatus() != Link::Status::Connecting;
  }

  // Unmapping what a flood held keeps the kernel 15 to 25 ms, more than a frame can spare: with network
  // threads, in whose arenas most of it lies, that happens on a thread of its own. It is only a saving, and
  // is skipped when no thread can be had.
  void GiveBack() {
    if (!carriers) {
      malloc_trim(0);
      return;
    }
    if (trimming.valid() && trimming.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    try {
      trimming = std::async(std::launch::async, [] { malloc_trim(0); });
    } catch (const std::system_error&) {
    }
  }

  TlsLimits limits;
  int descriptors;
  std::shared_ptr<asio::io_context> io = std::make_shared<asio::io_context>(1);
  tcp::acceptor acceptor{*io};
  int port = 0;
  OpenSslPtr<SSL_CTX> context = NewTlsContext(TLS_server_method());
  // Peers take real time to answer, whatever clock the game runs on.
  SystemTime time;
  double now = 0;
  Interval warning{WarningPeriod};
  AdmissionGate gate;
  AddressTally tally;
  // By key, and so oldest first: keys rise with each accept, a thread's as this listener's own.
  std::map<uint64_t, Handshake> pending;
  uint64_t lastKey = 0;
  // Without network threads.
  HandshakeTurns<uint64_t> turns;
  // In this frame's turn; of addresses that `pending` holds.
  std::unordered_set<std::string_view> steppedFrom;
  // Since the last line of the log that counts them.
  int pushedOut = 0;
  Interval crowdWarning{WarningPeriod};
  bool flooded = false;
  Interval giveBack{GiveBackPeriod};
  std::deque<std::unique_ptr<Link>> opened;
  // Null when the links stay on the thread that polls, handshakes and all.
  std::unique_ptr<LinkThreads> carriers;
  std::future<void> trimming;
};

}  // namespace

std::unique_ptr<TlsListener> ListenTls(const std::string& bind, int port, const ServerKeys& keys,
                                       std::string& failure, const TlsLimits& limits, int threads) {
  if (port < 0 || port > MaxPort) {
    failure = "gecersiz port";
    return nullptr;
  }
  try {
    auto listener = std::make_unique<SocketListener>(limits, std::clamp(threads, 0, MaxNetThreads));
    listener->Listen(bind, static_cast<uint16_t>(port));
    const Refusal badKeys = listener->UseKeys(keys);
    if (!badKeys) return listener;
    failure = *badKeys;
  } catch (const std::system_error& error) {
    failure = error.code().message();
  }
  return nullptr;
}

}  // namespace saltmere

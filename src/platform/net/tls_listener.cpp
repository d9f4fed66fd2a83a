// The server's side of tls_link.h.
#include <fcntl.h>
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
#include <map>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/net/link_threads.h"
#include "platform/net/tls_channel.h"

namespace saltmere {
namespace {

using asio::ip::tcp;

constexpr size_t ReadLimit = 32 * 1024;
constexpr int AcceptsPerPoll = 128;
// An address that holds this many unfinished handshakes may lose its oldest to a newcomer.
constexpr size_t SeveralHandshakes = 2;
// When descriptors run out, a handshake older than this makes room for a newcomer.
constexpr double StaleHandshakeSeconds = 1;
constexpr double WarningPeriod = 60;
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
  size_t Backlog() const override { return channel->Unread(); }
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
          LinkThreads::Handshakes{context.get(), limits.handshakeSeconds, limits.handshakeStepsPerPoll});
    }
  }

  ~SocketListener() override {
    for (auto& [address, handshakes] : pending) {
      for (Handshake& handshake : handshakes) {
        if (handshake.channel) handshake.channel->Drop({});
      }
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
    if (carriers) return;
    io->restart();
    io->poll();
    StepHandshakes();
    SettleHandshakes();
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
  // On a network thread, only its key and its age are kept here.
  struct Handshake {
    std::shared_ptr<TlsChannel> channel;
    uint64_t key = 0;
    double began = 0;
    double lastStep = 0;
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
    // Past the limit in all, a newcomer takes the place of the oldest handshake of an address that holds
    // several, or is closed at once: strangers from many addresses cannot push a player's handshake out.
    if (admission.kind == Admission::Close ||
        (pendingCount >= limits.maxHandshakes && !EvictHandshake(0, SeveralHandshakes))) {
      carriers ? carriers->TurnAway(descriptor) : ResetSocket(descriptor);
      return true;
    }
    std::deque<Handshake>& handshakes = pending[address];
    Handshake& handshake = handshakes.emplace_back(Handshake{.began = now, .lastStep = now});
    if (carriers) {
      handshake.key =
          carriers->Handshake(descriptor, peer.protocol(), tally.Take(address), std::move(admission.reason));
    } else {
      tcp::socket socket(*io);
      asio::error_code error;
      socket.assign(peer.protocol(), descriptor, error);
      if (error) close(descriptor);
      handshake.channel = TlsChannel::Start(std::move(socket), ReadLimit);
      handshake.ticket = tally.Take(address);
      handshake.refused = std::move(admission.reason);
    }
    ++pendingCount;
    return true;
  }

  // The oldest of the address that has the most, if it has at least `fewest`.
  bool EvictHandshake(double minAge, size_t fewest = 1) {
    const auto guilt = [&](const auto& entry) {
      return std::pair(entry.second.size(), -entry.second[0].began);
    };
    const auto worst = std::max_element(pending.begin(), pending.end(),
                                        [&](const auto& a, const auto& b) { return guilt(a) < guilt(b); });
    if (worst == pending.end() || worst->second.size() < fewest || now - worst->second.front().began < minAge)
      return false;
    Handshake& oldest = worst->second.front();
    if (oldest.channel) {
      oldest.channel->Drop({});
    } else {
      carriers->Cancel(oldest.key);
    }
    worst->second.pop_front();
    if (worst->second.empty()) pending.erase(worst);
    --pendingCount;
    return true;
  }

  void TakeSettled() {
    for (LinkThreads::Settled& settled : carriers->Settle()) {
      const auto entry = pending.find(settled.address);
      if (entry == pending.end()) continue;
      std::deque<Handshake>& handshakes = entry->second;
      const auto found = std::ranges::find(handshakes, settled.key, &Handshake::key);
      if (found == handshakes.end()) continue;
      handshakes.erase(found);
      if (handshakes.empty()) pending.erase(entry);
      --pendingCount;
      if (settled.link) opened.push_back(std::move(settled.link));
    }
  }

  // Every address has one turn before any has a second; otherwise the longest wait goes first.
  void StepHandshakes() {
    std::vector<std::pair<int, Handshake*>> turns;
    const auto sooner = [](const auto& a, const auto& b) {
      return std::pair(a.first, a.second->lastStep) < std::pair(b.first, b.second->lastStep);
    };
    for (auto& [address, handshakes] : pending) {
      const int first = Count(turns);
      for (Handshake& handshake : handshakes) {
        if (handshake.channel->Readable()) turns.emplace_back(0, &handshake);
      }
      std::sort(turns.begin() + first, turns.end(), sooner);
      for (int i = first; i < Count(turns); ++i) turns[i].first = i - first;
    }
    std::sort(turns.begin(), turns.end(), sooner);
    turns.resize(std::min(Count(turns), limits.handshakeStepsPerPoll));
    for (const auto& [round, handshake] : turns) Step(*handshake);
  }

  void Step(Handshake& handshake) {
    TlsChannel& channel = *handshake.channel;
    if (!channel.Session()) {
      channel.BeginSession(OpenSslPtr<SSL>(SSL_new(context.get())));
      SSL_set_accept_state(channel.Session());
    }
    channel.Handshake();
    handshake.lastStep = now;
  }

  void SettleHandshakes() {
    for (auto entry = pending.begin(); entry != pending.end();) {
      std::deque<Handshake>& handshakes = entry->second;
      for (auto handshake = handshakes.begin(); handshake != handshakes.end();) {
        if (Settled(*handshake)) {
          handshake = handshakes.erase(handshake);
          --pendingCount;
        } else {
          ++handshake;
        }
      }
      entry = handshakes.empty() ? pending.erase(entry) : std::next(entry);
    }
  }

  // Says whether the handshake is over, for better or worse.
  bool Settled(Handshake& handshake) {
    if (handshake.channel->GetStatus() == Link::Status::Open) {
      opened.push_back(std::make_unique<AcceptedLink>(io, handshake.channel, std::move(handshake.ticket),
                                                      std::move(handshake.refused)));
    } else if (now - handshake.began > limits.handshakeSeconds) {
      handshake.channel->Drop({});
    }
    return handshake.channel->GetStatus() != Link::Status::Connecting;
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
  // By address, oldest first; no list is empty.
  std::map<std::string, std::deque<Handshake>> pending;
  int pendingCount = 0;
  std::deque<std::unique_ptr<Link>> opened;
  // Null when the links stay on the thread that polls, handshakes and all.
  std::unique_ptr<LinkThreads> carriers;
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

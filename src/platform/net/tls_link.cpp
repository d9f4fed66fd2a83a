// The client's side of tls_link.h.
#include "platform/net/tls_link.h"

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <asio/io_context.hpp>
#include <deque>
#include <future>
#include <optional>
#include <thread>

#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/net/tls_channel.h"

namespace saltmere {
namespace {

using asio::ip::tcp;
using Endpoints = std::deque<tcp::endpoint>;

constexpr size_t ReadLimit = 1024 * 1024;

// Stands in for the whole of certificate validation: the pinned key is trusted, and nothing else is.
int CheckPinnedKey(X509_STORE_CTX* store, void*) {
  // OpenSSL hands over only the store, so the session is found through it, and the pinned
  // fingerprint through the session's app data.
  const auto* ssl =
      static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  const EVP_PKEY* key = X509_get0_pubkey(X509_STORE_CTX_get0_cert(store));
  if (key && FingerprintOf(key) == *static_cast<const std::string*>(SSL_get_app_data(ssl))) return 1;
  // SSL_get_verify_result returns this error later, by which ClientLink::Handshake knows a wrong
  // key from other failures.
  X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
  return 0;
}

// The sessions share one context, made at the first call. Each keeps the address of `fingerprint`,
// not a copy, so the string must stay in place while its session lives.
OpenSslPtr<SSL> NewSession(std::string& fingerprint) {
  static const OpenSslPtr<SSL_CTX> Context = [] {
    OpenSslPtr<SSL_CTX> context = NewTlsContext(TLS_client_method());
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context.get(), CheckPinnedKey, nullptr);
    return context;
  }();
  OpenSslPtr<SSL> session(SSL_new(Context.get()));
  SSL_set_app_data(session.get(), &fingerprint);
  SSL_set_connect_state(session.get());
  return session;
}

// A look-up cannot be interrupted, and asio's own would be waited for when the link goes; so it gets a
// thread that nobody joins.
std::future<Endpoints> Resolve(const std::string& host, int port) {
  // Host and port are captured by value because the thread may outlive the link. An exception from
  // the resolver is kept in the future and thrown again by get().
  std::packaged_task<Endpoints()> lookUp([host, port] {
    asio::io_context io;
    const auto found = tcp::resolver(io).resolve(host, std::to_string(port), tcp::resolver::numeric_service);
    return Endpoints(found.begin(), found.end());
  });
  std::future<Endpoints> result = lookUp.get_future();
  std::thread(std::move(lookUp)).detach();
  return result;
}

// A link that moves only when its caller calls: Receive runs Advance, which polls the private
// io_context and takes the next step of look-up, dialling or handshake without waiting for it.
// Before `channel` exists the link counts as connecting; from then on the channel's status is the
// link's, unless `abandoned` overrides it.
class ClientLink final : public TlsLink {
 public:
  ClientLink(const std::string& host, int port, const std::string& pinned, const DialOptions& options)
      : host(host),
        port(port),
        fingerprint(ToLower(Trim(pinned))),
        sourceAddress(options.sourceAddress),
        deadline(time.Seconds() + options.timeoutSeconds) {
    if (fingerprint.empty()) {
      Fail("sunucu anahtarının parmak izi yok");
    } else if (host.empty() || port < 1 || port > MaxPort) {
      Fail("sunucu adresi geçersiz");
    } else {
      // Starts the look-up, or the connect to a numeric address, before the first Receive.
      Advance();
    }
  }
  ~ClientLink() override { Close(); }

  void Receive(std::string& bytes) override {
    // Goes on after Close too, since the closing channel delivers its last bytes only while `io`
    // is polled.
    if (!abandoned) Advance();
    if (channel) channel->Receive(bytes);
  }

  void Send(std::string_view bytes) override {
    // Held in order until Handshake sends it all at once on opening. What is sent after the link
    // has closed is discarded.
    if (GetStatus() == Status::Connecting) early += bytes;
    if (GetStatus() == Status::Open) channel->Send(bytes);
  }

  void Close() override {
    if (GetStatus() == Status::Connecting) Fail({});
    if (channel) channel->Close();
  }

  Status GetStatus() const override {
    return abandoned ? Status::Closed : channel ? channel->GetStatus() : Status::Connecting;
  }
  size_t Backlog() override { return early.size() + (channel ? channel->Unread() : 0); }
  const std::string& Address() const override { return host; }
  const Refusal& Failure() const override { return channel && !abandoned ? channel->Failure() : failure; }

 private:
  void Advance() {
    try {
      // A poll that runs out of work stops the io_context, and without a restart the next poll
      // would run no handlers.
      io.restart();
      io.poll();
      if (GetStatus() != Status::Connecting) return;
      channel ? Handshake() : Dial();
      // Looked at after the step, so a handshake that finishes in this very call still counts.
      if (GetStatus() == Status::Connecting && time.Seconds() > deadline) Fail("zaman aşımı");
    } catch (const std::system_error& error) {
      Fail(error.code().message());
    }
  }

  // The first call settles a numeric host at once or starts the look-up; later calls only glance
  // at the future. A failed look-up throws from get(), and Advance turns that into the link's
  // failure.
  void FindEndpoints() {
    if (!lookUp.valid()) {
      asio::error_code notNumeric;
      const asio::ip::address address = asio::ip::make_address(host, notNumeric);
      if (notNumeric) {
        lookUp = Resolve(host, port);
      } else {
        endpoints = Endpoints{{address, static_cast<uint16_t>(port)}};
      }
    } else if (lookUp.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      endpoints = lookUp.get();
    }
  }

  // Tries the host's addresses in turn, each for its share of the time that is left.
  void Dial() {
    if (!endpoints) FindEndpoints();
    if (!endpoints) return;
    const double now = time.Seconds();
    if (socket) {
      // Closing cancels the connect; its handler runs in a later poll and resets `socket`, which
      // lets Dial go on to the next address. The last address is not cut short here and has until
      // the link's deadline.
      if (now > attemptDeadline && !endpoints->empty()) socket->close();
      return;
    }
    if (endpoints->empty()) return Fail(lastError.message());
    // `endpoints` still includes the address about to be tried, so the divisor is at least one.
    // With 10 seconds left and two addresses the first gets 5; should it fail after 1, the second
    // gets the remaining 9.
    attemptDeadline = now + (deadline - now) / static_cast<double>(endpoints->size());
    socket.emplace(io);
    // BindSource has already called Fail, which destroyed `socket`.
    if (!sourceAddress.empty() && !BindSource()) return;
    socket->async_connect(endpoints->front(), [this](asio::error_code error) { OnDialled(error); });
    endpoints->pop_front();
  }

  // Free to take any address, so that the tests and the load may call from every address of a prefix that is
  // routed to this machine, as an IPv6 line's are, without giving each to an interface.
  bool BindSource() {
    asio::error_code error;
    const tcp::endpoint from(asio::ip::make_address(sourceAddress, error), 0);
    if (!error) socket->open(from.protocol(), error);
    const int yes = 1;
    // Needs the open descriptor, and must come before the bind that it affects.
    if (!error) setsockopt(socket->native_handle(), IPPROTO_IP, IP_FREEBIND, &yes, sizeof yes);
    if (!error) socket->bind(from, error);
    if (error) Fail(error.message());
    return !error;
  }

  void OnDialled(asio::error_code error) {
    lastError = error;
    // A connect may have succeeded just before Dial closed its socket for being late; the handler
    // then reports no error on a closed socket.
    if (!error && socket->is_open()) {
      channel = TlsChannel::Start(std::move(*socket), ReadLimit);
      channel->BeginSession(NewSession(fingerprint));
    }
    socket.reset();
  }

  void Handshake() {
    channel->Handshake();
    // A refused key has already closed the channel with OpenSSL's own error; Fail puts a plainer
    // reason in its place. The session can still be asked, because Drop does not free it.
    if (SSL_get_verify_result(channel->Session()) != X509_V_OK) return Fail("sunucunun anahtarı tanınmıyor");
    // The exchange empties `early`, so Backlog does not count these bytes twice.
    if (GetStatus() == Status::Open) channel->Send(std::exchange(early, {}));
  }

  // Gives up a link that never opened.
  void Fail(Refusal reason) {
    abandoned = true;
    failure = std::move(reason);
    early.clear();
    // Cancels a connect under way. Its handler, which holds `this`, is not run afterwards, since
    // Receive no longer calls Advance once `abandoned` is set.
    socket.reset();
    if (channel) channel->Drop({});
  }

  // Stays ahead of `deadline`, whose initialiser reads it.
  SystemTime time;
  std::string host;
  int port;
  std::string fingerprint;
  std::string sourceAddress;
  double deadline;

  // Declared before the socket and the channel, so that it is destroyed after them.
  asio::io_context io{1};
  std::future<Endpoints> lookUp;
  std::optional<Endpoints> endpoints;
  std::optional<tcp::socket> socket;
  double attemptDeadline = 0;
  // What Dial reports when the look-up gave no addresses at all.
  asio::error_code lastError = asio::error::host_not_found;
  std::shared_ptr<TlsChannel> channel;

  // Sent before the link was open.
  std::string early;
  bool abandoned = false;
  Refusal failure;
};

}  // namespace

std::unique_ptr<TlsLink> ConnectTls(const std::string& host, int port, const std::string& fingerprint,
                                    const DialOptions& options) {
  // Bad arguments give a link that is closed from the start, with the reason in Failure.
  return std::make_unique<ClientLink>(host, port, fingerprint, options);
}

}  // namespace saltmere

#include "platform/net/tls_channel.h"

#include <linux/sockios.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace saltmere {
namespace {

using Socket = asio::ip::tcp::socket;

// A closed socket that still holds what its peer has not taken is looked at this often. By the first look the
// peer's kernel has taken what it had room for, so what falls after it is what the peer reads.
constexpr auto LingerStep = std::chrono::seconds(1);
// A peer that still takes what it was sent keeps a closed socket for this many steps in all.
constexpr int MaxLingerSteps = 10;
constexpr size_t RecordSize = 16 * 1024;
// Less than this taken in a step is not reading: the kernel of a peer that reads nothing may still make room
// for a few bytes now and then.
constexpr size_t LingerProgress = RecordSize;
// A send buffer that a burst made larger than this is given back.
constexpr size_t KeptBufferSize = 8 * 1024;

// The close that follows resets the connection.
void ResetOnClose(int descriptor) {
  const ::linger reset{1, 0};
  setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

}  // namespace

void ResetSocket(int descriptor) {
  if (descriptor < 0) return;
  ResetOnClose(descriptor);
  close(descriptor);
}

OpenSslPtr<SSL_CTX> NewTlsContext(const SSL_METHOD* method) {
  OpenSslPtr<SSL_CTX> context(SSL_CTX_new(method));
  SSL_CTX_set_min_proto_version(context.get(), TLS1_3_VERSION);
  SSL_CTX_set_ciphersuites(context.get(), "TLS_AES_128_GCM_SHA256:TLS_CHACHA20_POLY1305_SHA256");
  // The other groups would let a stranger choose a handshake that costs many times as much.
  SSL_CTX_set1_groups_list(context.get(), "X25519:P-256");
  SSL_CTX_set_session_cache_mode(context.get(), SSL_SESS_CACHE_OFF);
  SSL_CTX_set_num_tickets(context.get(), 0);
  SSL_CTX_set_mode(context.get(), SSL_MODE_RELEASE_BUFFERS);
  SSL_CTX_set_read_ahead(context.get(), 1);
  return context;
}

TlsChannel::TlsChannel(Socket socket, size_t readLimit)
    : socket(std::move(socket)), linger(this->socket.get_executor()), readLimit(readLimit) {}

std::shared_ptr<TlsChannel> TlsChannel::Start(Socket socket, size_t readLimit) {
  std::shared_ptr<TlsChannel> channel(new TlsChannel(std::move(socket), readLimit));
  asio::error_code error;
  channel->socket.non_blocking(true, error);
  if (!error) channel->socket.set_option(asio::ip::tcp::no_delay(true), error);
  if (error) {
    channel->Drop(error.message());
  } else {
    channel->AwaitReadable();
  }
  return channel;
}

void TlsChannel::Count(OpenSocket place) {
  counted = std::move(place);
  if (!socket.is_open()) counted.Closed();
}

// OpenSSL reads straight from the socket, but writes into `outgoing`, so that many records leave in one
// write.
const BIO_METHOD* TlsChannel::SocketMethod() {
  static const BIO_METHOD* const Method = [] {
    BIO_METHOD* method = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "link");
    BIO_meth_set_read_ex(method, [](BIO* bio, char* buffer, size_t size, size_t* count) {
      BIO_clear_retry_flags(bio);
      *count = static_cast<TlsChannel*>(BIO_get_data(bio))->ReadSocket(buffer, size);
      if (*count == 0) BIO_set_retry_read(bio);
      return *count > 0 ? 1 : 0;
    });
    BIO_meth_set_write_ex(method, [](BIO* bio, const char* bytes, size_t size, size_t* count) {
      static_cast<TlsChannel*>(BIO_get_data(bio))->outgoing.append(bytes, size);
      *count = size;
      return 1;
    });
    BIO_meth_set_ctrl(method,
                      [](BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1L : 0L; });
    return method;
  }();
  return Method;
}

void TlsChannel::BeginSession(OpenSslPtr<SSL> session) {
  ssl = std::move(session);
  BIO* bio = BIO_new(SocketMethod());
  BIO_set_data(bio, this);
  SSL_set_bio(ssl.get(), bio, bio);
}

void TlsChannel::Handshake() {
  if (status != Link::Status::Connecting) return;
  readAllowance = readLimit;
  ERR_clear_error();
  const int result = SSL_do_handshake(ssl.get());
  if (result == 1) status = Link::Status::Open;
  CheckResult(result);
}

void TlsChannel::Accept(SSL_CTX* context) {
  if (!ssl) {
    BeginSession(OpenSslPtr<SSL>(SSL_new(context)));
    SSL_set_accept_state(ssl.get());
  }
  Handshake();
}

void TlsChannel::Receive(std::string& bytes) {
  if (status != Link::Status::Open || !(readable || SSL_has_pending(ssl.get()))) return;
  readAllowance = readLimit;
  ERR_clear_error();
  char buffer[RecordSize];
  int result = 0;
  do {
    result = SSL_read(ssl.get(), buffer, sizeof buffer);
    if (result > 0) bytes.append(buffer, result);
  } while (result > 0);
  CheckResult(result);
}

void TlsChannel::CheckResult(int result) {
  const int error = SSL_get_error(ssl.get(), result);
  Flush();
  if (error == SSL_ERROR_ZERO_RETURN) {
    Drop(status == Link::Status::Open ? Refusal() : "bağlantı kapatıldı");
  } else if (error != SSL_ERROR_NONE && error != SSL_ERROR_WANT_READ) {
    Drop(TakeOpenSslError());
  } else if (readError) {
    Drop(readError == asio::error::eof ? "bağlantı koptu" : readError.message());
  }
}

void TlsChannel::Send(std::string_view bytes) {
  if (status != Link::Status::Open || bytes.empty()) return;
  size_t count = 0;
  if (!SSL_write_ex(ssl.get(), bytes.data(), bytes.size(), &count)) return Drop(TakeOpenSslError());
  Flush();
}

void TlsChannel::Close() {
  if (status == Link::Status::Closed) return;
  if (status == Link::Status::Connecting) return Drop({});
  status = Link::Status::Closed;
  readableNotice = nullptr;
  SSL_shutdown(ssl.get());
  ERR_clear_error();
  ssl.reset();
  Flush();
  Linger(SIZE_MAX);
  readAllowance = readLimit;
  DiscardInput();
}

void TlsChannel::Linger(size_t unread) {
  unreadAtLinger = unread;
  ++lingers;
  linger.expires_after(LingerStep);
  linger.async_wait([self = shared_from_this()](asio::error_code) { self->GiveUp(); });
}

// A peer that took next to nothing in a whole step is not going to take the rest; one that still takes gets
// another, up to a bound, so that a slow reader is not cut off and one that takes a little now and then keeps
// nothing for long.
void TlsChannel::GiveUp() {
  if (!socket.is_open()) return;
  const size_t unread = Unread();
  const bool stillTaking = unread + LingerProgress <= unreadAtLinger;
  if (unread > 0 && stillTaking && lingers < MaxLingerSteps) return Linger(unread);
  Drop({});
}

// What the peer has not taken when its socket goes, it is not going to take: a reset frees the kernel's copy
// at once, where a close would keep it for as long as the peer keeps its window shut, even after the peer has
// ended its side.
void TlsChannel::Drop(Refusal reason) {
  if (status != Link::Status::Closed) failure = std::move(reason);
  status = Link::Status::Closed;
  if (socket.is_open() && Unread() > 0) ResetOnClose(socket.native_handle());
  asio::error_code ignored;
  socket.close(ignored);
  counted.Closed();
  linger.cancel();
  readableNotice = nullptr;
  readable = writable = false;
  std::string().swap(outgoing);
  written = 0;
}

void TlsChannel::Reset() {
  if (socket.is_open()) ResetOnClose(socket.native_handle());
  Drop({});
}

// The kernel lets a socket's send queue grow to megabytes while the peer reads nothing. It is asked what it
// holds rather than held to a small fixed buffer, which would slow every link that is far away: a socket's
// buffer must hold what is on the way for a whole round trip.
size_t TlsChannel::Unread() {
  // Once the kernel has said that it holds nothing, an idle link costs no system call.
  if (!kernelMayHold) return Backlog();
  int unacknowledged = 0;
  if (!socket.is_open() || ioctl(socket.native_handle(), SIOCOUTQ, &unacknowledged) != 0) unacknowledged = 0;
  kernelMayHold = unacknowledged > 0;
  return Backlog() + static_cast<size_t>(std::max(unacknowledged, 0));
}

size_t TlsChannel::ReadSocket(char* buffer, size_t size) {
  size = std::min(size, readAllowance);
  if (!readable || size == 0 || readError) return 0;
  asio::error_code error;
  const size_t count = socket.read_some(asio::buffer(buffer, size), error);
  readAllowance -= count;
  if (error && error != asio::error::would_block) {
    readError = error;
  } else if (count < size) {
    AwaitReadable();
  }
  return count;
}

void TlsChannel::AwaitReadable() {
  readable = false;
  socket.async_wait(Socket::wait_read, [self = shared_from_this()](asio::error_code) {
    if (!self->socket.is_open()) return;
    self->readable = true;
    if (self->status == Link::Status::Closed) {
      self->DiscardInput();
    } else if (self->readableNotice) {
      self->readableNotice();
    }
  });
}

// Closing a socket that holds unread bytes resets the connection, and the peer may lose our last words.
// The allowance is not renewed: a peer that keeps talking is left to the linger timer.
void TlsChannel::DiscardInput() {
  char buffer[RecordSize];
  while (ReadSocket(buffer, sizeof buffer) > 0) {
  }
  if (readError && Backlog() == 0) Drop({});
}

void TlsChannel::Flush() {
  if (!writable || Backlog() == 0) return;
  asio::error_code error;
  const size_t count = socket.write_some(asio::buffer(outgoing) + written, error);
  written += count;
  kernelMayHold = kernelMayHold || count > 0;
  if (error && error != asio::error::would_block) {
    // The peer has gone. Receive finds that out too, after the last bytes that it sent.
    written = outgoing.size();
  }
  if (written >= Backlog()) {
    outgoing.erase(0, written);
    written = 0;
    if (outgoing.empty() && outgoing.capacity() > KeptBufferSize) outgoing.shrink_to_fit();
  }
  if (Backlog() == 0) return;
  writable = false;
  socket.async_wait(Socket::wait_write, [self = shared_from_this()](asio::error_code) {
    self->writable = self->socket.is_open();
    self->Flush();
  });
}

}  // namespace saltmere

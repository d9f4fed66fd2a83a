// One TLS connection over one socket, as both ends of a link use it. Private to this folder.
#pragma once

#include <openssl/ssl.h>

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/open_sockets.h"
#include "platform/net/openssl_tools.h"
#include "platform/net/tls_link.h"

namespace saltmere {

inline constexpr int MaxPort = 65535;

// Closes a socket with a reset, which leaves nothing of the connection behind on either side.
void ResetSocket(int descriptor);

// Speaks TLS 1.3 only, and resumes no sessions.
OpenSslPtr<SSL_CTX> NewTlsContext(const SSL_METHOD* method);

// Polling the socket's io_context only notes that there is something to read; the reading is done by
// Handshake and Receive, so an idle channel costs no system call and a busy one no more than its share.
class TlsChannel : public std::enable_shared_from_this<TlsChannel> {
 public:
  // `readLimit` is the most bytes that one Handshake or Receive takes from the socket.
  static std::shared_ptr<TlsChannel> Start(asio::ip::tcp::socket socket, size_t readLimit);
  // From now on its socket counts among its listener's open ones until its descriptor is closed.
  void Count(OpenSocket place);

  // A channel gets its session late, so that a peer that never speaks costs no memory.
  void BeginSession(OpenSslPtr<SSL> session);
  SSL* Session() const { return ssl.get(); }

  void Handshake();
  // The server's side of a handshake: its first step makes the session, from that context.
  void Accept(SSL_CTX* context);
  void Receive(std::string& bytes);
  void Send(std::string_view bytes);
  // Stays a moment, for as long as its io_context is polled, to deliver what was sent, and longer while the
  // peer still takes it.
  void Close();
  // Resets the connection if the peer has not taken all that it was sent.
  void Drop(Refusal reason);
  // Resets the connection at once, whatever the peer has taken: for one that is told nothing.
  void Reset();

  bool Readable() const { return readable; }
  // Whether a Receive now would find something, in the socket or already read by OpenSSL.
  bool HasInput() const { return readable || (ssl && SSL_has_pending(ssl.get())); }
  // Called from the io_context's handler when the socket of a channel not closed becomes readable.
  void OnReadable(std::function<void()> notice) { readableNotice = std::move(notice); }
  Link::Status GetStatus() const { return status; }
  // What this end has yet to write.
  size_t Backlog() const { return outgoing.size() - written; }
  // What the peer has not taken: the backlog and what the socket holds in the kernel, unacknowledged.
  size_t Unread();
  const Refusal& Failure() const { return failure; }

 private:
  TlsChannel(asio::ip::tcp::socket socket, size_t readLimit);

  static const BIO_METHOD* SocketMethod();
  size_t ReadSocket(char* buffer, size_t size);
  void AwaitReadable();
  void Flush();
  void DiscardInput();
  void Linger(size_t unread);
  void GiveUp();
  void CheckResult(int result);

  // Before the socket, so that it leaves the count after the socket has closed.
  OpenSocket counted;
  asio::ip::tcp::socket socket;
  asio::steady_timer linger;
  // How many steps of its linger the closed channel has begun, and what its peer had not taken at the start
  // of the last: nothing is known at the start of the first.
  int lingers = 0;
  size_t unreadAtLinger = 0;
  OpenSslPtr<SSL> ssl;
  Link::Status status = Link::Status::Connecting;
  Refusal failure;

  size_t readLimit;
  size_t readAllowance = 0;
  bool readable = false;
  asio::error_code readError;
  std::function<void()> readableNotice;

  // Encrypted bytes, of which the first `written` have gone.
  std::string outgoing;
  size_t written = 0;
  bool writable = true;
  // Whether the socket's send queue may hold some of it.
  bool kernelMayHold = false;
};

}  // namespace saltmere

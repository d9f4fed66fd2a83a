/*
 * Serves HTTPS on a free loopback port, one request to a connection. An acceptor thread starts a
 * thread for each peer, which shakes hands, reads the request, asks the handler and writes its
 * answer. The mutex guards the list of requests and lets one handler call run at a time. The list
 * of connections needs no lock: the acceptor alone adds to it, and the destructor reads it after
 * joining that thread.
 */
#include "support/https_server.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/net/openssl_tools.h"

namespace saltmere {
namespace {

// False means that the peer has ended or the read has failed; the bytes are then unchanged.
bool ReadMore(SSL* ssl, std::string& bytes) {
  char buffer[4096];
  const int count = SSL_read(ssl, buffer, sizeof buffer);
  if (count > 0) bytes.append(buffer, count);
  return count > 0;
}

std::optional<ServedRequest> ReadRequest(SSL* ssl) {
  std::string bytes;
  while (!Contains(bytes, "\r\n\r\n")) {
    if (!ReadMore(ssl, bytes)) return std::nullopt;
  }
  const size_t headEnd = bytes.find("\r\n\r\n");
  const std::vector<std::string> lines = Split(bytes.substr(0, headEnd), '\n');
  const std::vector<std::string> words = Split(lines[0], ' ');
  // Reading may have gone past the blank line, and what came along is the start of the body.
  ServedRequest request{words.at(0), words.at(1), {}, bytes.substr(headEnd + 4)};
  for (size_t i = 1; i < lines.size(); ++i) {
    const size_t colon = lines[i].find(':');
    request.headers.emplace_back(lines[i].substr(0, colon), Trim(lines[i].substr(colon + 1)));
  }
  // With a Content-Length of 10 and 4 bytes already here, this reads until 6 more have come.
  // Without the header no more is read.
  while (Count(request.body) < ParseInt(request.Header("Content-Length")).value_or(0)) {
    if (!ReadMore(ssl, request.body)) return std::nullopt;
  }
  return request;
}

void WriteAnswer(SSL* ssl, const ServedAnswer& answer, bool withBody) {
  std::string bytes = fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n",
                                  answer.status, answer.body.size());
  for (const auto& [name, value] : answer.headers) bytes += fmt::format("{}: {}\r\n", name, value);
  // The Content-Length above is that of the whole body even when less is sent. A body of 100 bytes
  // with a cutAfter of 40 announces 100 and sends 40, like a download that breaks off.
  bytes += "\r\n" + answer.body.substr(0, withBody ? answer.cutAfter : 0);
  SSL_write(ssl, bytes.data(), Count(bytes));
}

}  // namespace

// Understands open ranges. For 8 bytes of content, "bytes=5-" gives 206 with the last three and
// "bytes 5-7/8", and "bytes=8-" gives 416. Without a range the whole content goes out with 200.
ServedAnswer ServeFile(const ServedRequest& request, const std::string& content) {
  const auto from = ParseInt(Replace(Replace(request.Header("Range"), "bytes=", ""), "-", ""));
  if (!from) return {200, content};
  if (*from >= Count(content)) return {416, "out of range"};
  const std::string range = fmt::format("bytes {}-{}/{}", *from, content.size() - 1, content.size());
  return {206, content.substr(*from), {{"Content-Range", range}}};
}

struct HttpsServer::State {
  Handler handler;
  OpenSslPtr<SSL_CTX> context{SSL_CTX_new(TLS_server_method())};
  int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port = 0;
  std::thread acceptor;
  std::vector<std::pair<int, std::thread>> connections;
  std::mutex mutex;
  std::vector<ServedRequest> requests;

  void AcceptAll() {
    // Inherited by the connections' threads, which write to clients that may have gone.
    sigset_t signals;
    sigfillset(&signals);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Ends when accept4 fails, which the destructor brings about by shutting the listening socket
    // down.
    for (int peer; (peer = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      connections.emplace_back(peer, [this, peer] { Serve(peer); });
    }
  }

  ServedAnswer Answer(const ServedRequest& request) {
    // Held while the handler runs, so a handler must not call Requests, which would wait for the
    // same mutex.
    const std::lock_guard lock(mutex);
    requests.push_back(request);
    return handler(request);
  }

  void Serve(int peer) {
    const OpenSslPtr<SSL> ssl(SSL_new(context.get()));
    SSL_set_fd(ssl.get(), peer);
    // A failed handshake or a request that breaks off gets no answer, just the end of the stream.
    if (const auto request = SSL_accept(ssl.get()) == 1 ? ReadRequest(ssl.get()) : std::nullopt) {
      const ServedAnswer answer = Answer(*request);
      WriteAnswer(ssl.get(), answer, request->method != "HEAD");
      // Leaves the connection open and silent, so the client keeps waiting until it gives up or
      // the destructor shuts the socket down.
      if (answer.stall) return;
      SSL_shutdown(ssl.get());
    }
    // Ends the sending side alone. The descriptor stays open for the destructor, so its number
    // cannot pass to another connection while it is still listed.
    shutdown(peer, SHUT_WR);
  }
};

HttpsServer::HttpsServer(const TestCertificate& certificate, Handler handler)
    : state(new State{std::move(handler)}) {
  // The port stays zero, so bind picks a free one, and getsockname then writes it back into this
  // address.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  SSL_CTX* context = state->context.get();
  if (!SSL_CTX_use_certificate_chain_file(context, certificate.certificateFile.c_str()) ||
      !SSL_CTX_use_PrivateKey_file(context, certificate.keyFile.c_str(), SSL_FILETYPE_PEM) ||
      bind(state->listening, generic, size) != 0 || listen(state->listening, SOMAXCONN) != 0 ||
      getsockname(state->listening, generic, &size) != 0) {
    throw std::runtime_error("the HTTPS server could not start");
  }
  state->port = ntohs(address.sin_port);
  state->acceptor = std::thread([this] { state->AcceptAll(); });
}

// The acceptor is joined first, so that no connection is added during the loop. Each peer is shut
// down before its join, as its thread may be waiting in a read, and closed after it, so that the
// thread never uses a number that has been given out again.
HttpsServer::~HttpsServer() {
  shutdown(state->listening, SHUT_RDWR);
  state->acceptor.join();
  close(state->listening);
  for (auto& [peer, thread] : state->connections) {
    shutdown(peer, SHUT_RDWR);
    thread.join();
    close(peer);
  }
}

int HttpsServer::Port() const { return state->port; }

std::string HttpsServer::Url(std::string_view path) const {
  return fmt::format("https://localhost:{}{}", Port(), path);
}

std::vector<ServedRequest> HttpsServer::Requests() const {
  const std::lock_guard lock(state->mutex);
  return state->requests;
}

}  // namespace saltmere

/*
 * Runs a TLS client connection with blocking calls built on asynchronous operations. Connect opens
 * the socket and then shakes hands; Write and Read follow it. Each call starts one operation and
 * passes to Await, which turns the event loop until the operation ends, its time runs out or the
 * caller's flag is set.
 */
#include "platform/net/service_stream.h"

#include <fmt/core.h>

#include <array>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ssl.hpp>
#include <asio/write.hpp>
#include <chrono>

namespace saltmere {
namespace {

using Tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// The longest single wait in Await, and so roughly how late a cancellation is noticed.
constexpr std::chrono::milliseconds CancelCheckPeriod{50};
constexpr int MaxPort = 65535;

Clock::time_point DeadlineIn(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

Refusal Failure(const asio::error_code& error) { return error ? Refusal(error.message()) : std::nullopt; }

}  // namespace

struct ServiceStream::State {
  State(Options options, const std::atomic<bool>& cancelled)
      : options(std::move(options)), cancelled(cancelled) {}

  Refusal OpenSocket();
  Refusal Handshake();

  // The completion handler of the one operation that is under way.
  auto Done() {
    // The extra arguments, such as an endpoint or a byte count, are ignored, so one handler fits
    // connect, handshake and write.
    return [this](const asio::error_code& error, const auto&...) { outcome = error; };
  }

  // Expects the operation to have been started already. A result that has arrived wins over a
  // cancellation or a passed deadline, since the loop tests it first.
  asio::error_code Await(Clock::time_point deadline) {
    // Loses no result: handlers run only inside run_one_for below.
    outcome.reset();
    // A context that ran out of work stays stopped, and without this run_one_for would return at
    // once.
    io.restart();
    while (!outcome) {
      if (cancelled) return asio::error::operation_aborted;
      if (Clock::now() >= deadline) return asio::error::timed_out;
      io.run_one_for(CancelCheckPeriod);
    }
    return *outcome;
  }

  const Options options;
  // Held by reference, so the flag must outlive the stream.
  const std::atomic<bool>& cancelled;
  // Declared before the stream and the resolver, which are built on it and must be destroyed
  // before it.
  asio::io_context io;
  asio::ssl::context context{asio::ssl::context::tlsv12_client};
  asio::ssl::stream<Tcp::socket> tls{io, context};
  Tcp::resolver resolver{io};
  Tcp::resolver::results_type endpoints;
  std::array<char, 4096> buffer{};
  size_t received = 0;
  std::optional<asio::error_code> outcome;
};

Refusal ServiceStream::State::OpenSocket() {
  if (options.port < 1 || options.port > MaxPort) return fmt::format("Geçersiz port: {}", options.port);
  // One deadline covers both steps: with a timeout of 5 seconds, a lookup that takes 3 leaves 2
  // for connecting.
  const Clock::time_point deadline = DeadlineIn(options.connectTimeout);
  resolver.async_resolve(options.host, std::to_string(options.port),
                         [this](const asio::error_code& error, Tcp::resolver::results_type found) {
                           endpoints = std::move(found);
                           outcome = error;
                         });
  asio::error_code error = Await(deadline);
  if (!error) {
    asio::async_connect(tls.lowest_layer(), endpoints, Done());
    error = Await(deadline);
  }
  if (error == asio::error::timed_out) return "Sunucuya bağlanılamadı (zaman aşımı).";
  return Failure(error);
}

Refusal ServiceStream::State::Handshake() {
  asio::error_code error;
  if (options.caFile.empty()) {
    context.set_default_verify_paths(error);
  } else {
    context.load_verify_file(options.caFile, error);
  }
  if (error) return Failure(error);

  SSL* ssl = tls.native_handle();
  // Set on the stream and not on the context, because the stream was made earlier and copied the
  // context's mode then.
  tls.set_verify_mode(asio::ssl::verify_peer);
  // Ties the certificate to this host; a valid chain alone would also accept a certificate issued
  // for another name.
  if (SSL_set1_host(ssl, options.host.c_str()) != 1) return "Geçersiz sunucu adı: " + options.host;
  // Names the host in the handshake, so that a server with several certificates can choose the
  // right one.
  SSL_set_tlsext_host_name(ssl, options.host.c_str());

  tls.async_handshake(asio::ssl::stream_base::client, Done());
  error = Await(DeadlineIn(options.ioTimeout));
  // The verdict adds why a certificate was rejected, which the handshake's own error does not
  // tell.
  if (const long verdict = SSL_get_verify_result(ssl); error && verdict != X509_V_OK) {
    return fmt::format("{}: {}", error.message(), X509_verify_cert_error_string(verdict));
  }
  return Failure(error);
}

ServiceStream::ServiceStream(Options options, const std::atomic<bool>& cancelled)
    : state(std::make_unique<State>(std::move(options), cancelled)) {}

ServiceStream::~ServiceStream() = default;

Refusal ServiceStream::Connect() {
  if (auto failure = state->OpenSocket()) return failure;
  return state->Handshake();
}

Refusal ServiceStream::Write(std::string_view bytes) {
  asio::async_write(state->tls, asio::buffer(bytes), state->Done());
  return Failure(state->Await(DeadlineIn(state->options.ioTimeout)));
}

// Appends what one read yields, at most the buffer's 4096 bytes. At the end of the stream it
// succeeds and appends nothing, which is how a caller can tell the end.
Refusal ServiceStream::Read(std::string& bytes) {
  state->tls.async_read_some(asio::buffer(state->buffer),
                             [this](const asio::error_code& error, size_t count) {
                               // Done would drop the count, so this read has its own handler.
                               state->received = count;
                               state->outcome = error;
                             });
  const asio::error_code error = state->Await(DeadlineIn(state->options.ioTimeout));
  // A peer that closes without TLS's closing message is treated as an ordinary end.
  if (error == asio::error::eof || error == asio::ssl::error::stream_truncated) return {};
  if (!error) bytes.append(state->buffer.data(), state->received);
  return Failure(error);
}

}  // namespace saltmere

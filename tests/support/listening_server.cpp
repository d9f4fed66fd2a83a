/*
 * Starts a TLS listener on a loopback port that the system picks, hands it to the server, and
 * dials that port with the fingerprint of the server's own keys.
 */
#include "support/listening_server.h"

#include <gtest/gtest.h>

namespace saltmere {
namespace {

constexpr const char* Loopback = "127.0.0.1";

}  // namespace

ListeningServer::ListeningServer(int threads, const TlsLimits& limits) {
  std::string failure;
  std::unique_ptr<TlsListener> listener = ListenTls(Loopback, 0, keys, failure, limits, threads);
  EXPECT_TRUE(listener) << failure;
  // Without a listener the port stays 0 and the test runs on, marked as failed.
  if (!listener) return;
  port = listener->Port();
  server.Listen(std::move(listener));
}

std::unique_ptr<TlsLink> ListeningServer::Dial(const std::string& from) const {
  return ConnectTls(Loopback, port, keys.fingerprint, {.sourceAddress = from});
}

}  // namespace saltmere

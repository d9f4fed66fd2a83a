// A server that listens over TLS on loopback, with a fake clock, for the tests of its connections.
#pragma once

#include <memory>
#include <string>

#include "platform/net/net_server.h"
#include "platform/net/tls_link.h"
#include "support/log_capture.h"

namespace saltmere {

struct ListeningServer {
  // With that many network threads; none keeps everything in the frame.
  explicit ListeningServer(int threads, const TlsLimits& limits = {});

  // A client that calls it, from that address of this machine, or any.
  std::unique_ptr<TlsLink> Dial(const std::string& from = "") const;

  const ServerKeys keys = ServerKeys::Generate();
  LogCapture log;
  FakeTime time{0};
  FrameClock clock{time};
  NetServer server{clock};
  int port = 0;
};

}  // namespace saltmere

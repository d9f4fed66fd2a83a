// A connection to an outside service over TLS 1.2, checked against the certificate authorities.
// Every call waits, so it belongs on a thread of its own.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/refusal.h"

namespace saltmere {

class ServiceStream {
 public:
  struct Options {
    std::string host;  // Also the name that the certificate must carry.
    int port = 0;
    std::string caFile;  // Empty trusts the system's authorities.
    double connectTimeout = 15;
    double ioTimeout = 20;
  };

  // Setting `cancelled`, from any thread, makes the call that waits fail.
  ServiceStream(Options options, const std::atomic<bool>& cancelled);
  ~ServiceStream();

  // After a failure the stream is good for nothing but its destruction.
  [[nodiscard]] Refusal Connect();
  [[nodiscard]] Refusal Write(std::string_view bytes);
  // Waits for some bytes and appends them; appends none when the peer has closed.
  [[nodiscard]] Refusal Read(std::string& bytes);

 private:
  struct State;

  std::unique_ptr<State> state;
};

}  // namespace saltmere

// Many bare TLS links over loopback, with both of their ends.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/net/tls_link.h"

namespace saltmere {

// Joins clients to a listener on this machine, with both ends run from one thread. The constructor
// connects at most 100 at a time and calls Admit until the listener has accepted them all, then
// starts the next batch.
struct TlsCrowd {
  static constexpr size_t JoiningAtOnce = 100;

  explicit TlsCrowd(size_t size) {
    const ServerKeys keys = ServerKeys::Generate();
    std::string failure;
    listener = ListenTls("127.0.0.1", 0, keys, failure);
    if (!listener) throw std::runtime_error(failure);
    while (links.size() < size) {
      const size_t first = clients.size();
      while (clients.size() < std::min(size, first + JoiningAtOnce)) {
        clients.push_back(ConnectTls("127.0.0.1", listener->Port(), keys.fingerprint));
      }
      while (links.size() < clients.size()) Admit(first);
    }
  }

  void Admit(size_t firstClient) {
    listener->Poll();
    while (auto link = listener->Accept()) links.push_back(std::move(link));
    // Clients need their own turns here, or their handshakes would stall. A failed one throws,
    // since the constructor would otherwise wait for its link for ever.
    for (size_t i = firstClient; i < clients.size(); ++i) {
      clients[i]->Receive(bytes);
      if (clients[i]->Failure()) throw std::runtime_error(*clients[i]->Failure());
    }
  }

  std::unique_ptr<TlsListener> listener;
  std::vector<std::unique_ptr<Link>> links;
  std::vector<std::unique_ptr<TlsLink>> clients;
  std::string bytes;
};

}  // namespace saltmere

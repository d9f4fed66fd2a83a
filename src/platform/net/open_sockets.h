// How many sockets a listener holds open, those that are closing among them: a socket counts from its
// accept until its descriptor is really closed, on whichever thread that happens. Private to this folder.
#pragma once

#include <atomic>
#include <memory>

namespace saltmere {

using SocketCount = std::shared_ptr<std::atomic<int>>;

// One socket's place in its listener's count; it leaves at Closed or when destroyed.
class OpenSocket {
 public:
  OpenSocket() = default;
  explicit OpenSocket(SocketCount count) : count(std::move(count)) {
    if (this->count) this->count->fetch_add(1, std::memory_order_relaxed);
  }
  OpenSocket(OpenSocket&& other) noexcept = default;
  OpenSocket& operator=(OpenSocket&& other) noexcept {
    if (this == &other) return *this;
    Closed();
    count = std::move(other.count);
    return *this;
  }
  ~OpenSocket() { Closed(); }

  void Closed() {
    if (count) count->fetch_sub(1, std::memory_order_relaxed);
    count.reset();
  }

 private:
  SocketCount count;
};

}  // namespace saltmere

#include "platform/net/accept_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

#include "platform/net/tls_channel.h"

namespace saltmere {

std::string PeerAddressText(const asio::ip::address& address) {
  const bool mapped = address.is_v6() && address.to_v6().is_v4_mapped();
  return mapped ? make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string() : address.to_string();
}

AcceptThread::AcceptThread(int listening, SocketCount count, int bound)
    : listening(listening),
      count(std::move(count)),
      bound(std::max(bound, 1)),
      wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (wake < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  thread = std::thread([this] { Run(); });
}

AcceptThread::~AcceptThread() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  Wake();
  thread.join();
  for (Arrival& arrival : arrived) ResetSocket(arrival.descriptor);
  for (Refused& refused : toReset) ResetSocket(refused.descriptor);
  close(wake);
}

void AcceptThread::Take(std::vector<Arrival>& arrivals, int& failed) {
  arrivals.clear();
  bool wasPaused = false;
  {
    const std::lock_guard lock(mutex);
    arrivals.swap(arrived);
    failed = std::exchange(failure, 0);
    wasPaused = std::exchange(paused, false);
  }
  if (wasPaused) Wake();
}

void AcceptThread::Reset(std::vector<Refused>& refused) {
  if (refused.empty()) return;
  {
    const std::lock_guard lock(mutex);
    if (toReset.empty()) {
      toReset.swap(refused);
    } else {
      std::move(refused.begin(), refused.end(), std::back_inserter(toReset));
    }
  }
  refused.clear();
  Wake();
}

void AcceptThread::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
}

bool AcceptThread::Wait(bool listen) {
  pollfd ready[2] = {{.fd = wake, .events = POLLIN, .revents = 0},
                     {.fd = listening, .events = POLLIN, .revents = 0}};
  while (poll(ready, listen ? 2 : 1, -1) < 0 && errno == EINTR) {
  }
  uint64_t woken = 0;
  [[maybe_unused]] const ssize_t taken = read(wake, &woken, sizeof woken);
  const std::lock_guard lock(mutex);
  return !stopping;
}

void AcceptThread::Run() {
  std::vector<Arrival> batch;
  std::vector<Refused> resetting;
  int room = bound;
  bool listen = true;
  while (Wait(listen)) {
    {
      const std::lock_guard lock(mutex);
      resetting.swap(toReset);
      room = paused ? 0 : bound - static_cast<int>(arrived.size());
    }
    for (Refused& refused : resetting) {
      ResetSocket(refused.descriptor);
      refused.counted.Closed();
    }
    resetting.clear();

    int failed = 0;
    while (static_cast<int>(batch.size()) < room) {
      asio::ip::tcp::endpoint peer;
      auto size = static_cast<socklen_t>(peer.capacity());
      const int descriptor = accept4(listening, peer.data(), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (descriptor < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        if (errno == ECONNABORTED || errno == EINTR) continue;
        failed = errno;
        break;
      }
      peer.resize(size);
      Arrival& arrival = batch.emplace_back();
      arrival.descriptor = descriptor;
      arrival.counted = OpenSocket(count);
      arrival.protocol = peer.protocol();
      arrival.address = PeerAddressText(peer.address());
      arrival.keys = KeysOf(arrival.address);
    }

    const std::lock_guard lock(mutex);
    if (arrived.empty()) {
      arrived.swap(batch);
    } else {
      std::move(batch.begin(), batch.end(), std::back_inserter(arrived));
    }
    batch.clear();
    if (failed != 0) failure = failed;
    // Full, or short of descriptors: the frame drains, or makes room, first.
    paused = failure != 0 || static_cast<int>(arrived.size()) >= bound;
    listen = !paused;
  }
}

}  // namespace saltmere

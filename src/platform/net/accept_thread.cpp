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

namespace {

// Linux passes errors of the network that are pending on the new connection on to its accept.
bool AcceptMayRetry(int error) {
  switch (error) {
    case ECONNABORTED:
    case EINTR:
    case ENETDOWN:
    case EPROTO:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
    case ETIMEDOUT: return true;
    default: return false;
  }
}

}  // namespace

bool AcceptNext(int listening, AcceptThread::Arrival& arrival, int& error) {
  for (;;) {
    asio::ip::tcp::endpoint peer;
    auto size = static_cast<socklen_t>(peer.capacity());
    const int descriptor = accept4(listening, peer.data(), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) {
      error = errno == EAGAIN || errno == EWOULDBLOCK ? 0 : errno;
      if (error != 0 && AcceptMayRetry(error)) continue;
      return false;
    }
    peer.resize(size);
    arrival.descriptor = descriptor;
    arrival.protocol = peer.protocol();
    arrival.address = PeerAddressText(peer.address());
    arrival.keys = KeysOf(arrival.address);
    return true;
  }
}

AcceptThread::AcceptThread(int listening, SocketCount open, int links, int bound)
    : listening(listening),
      open(std::move(open)),
      links(links),
      bound(std::max(bound, 1)),
      wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (wake < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  try {
    thread = std::thread([this] { Run(); });
  } catch (...) {
    close(wake);
    throw;
  }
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
  const std::lock_guard lock(mutex);
  arrivals.swap(arrived);
  failed = std::exchange(failure, 0);
}

void AcceptThread::Reset(std::vector<Refused>& refused) {
  bool wanted = false;
  {
    const std::lock_guard lock(mutex);
    if (toReset.empty()) {
      toReset.swap(refused);
    } else {
      std::move(refused.begin(), refused.end(), std::back_inserter(toReset));
    }
    wanted = std::exchange(paused, false) || !toReset.empty();
  }
  refused.clear();
  if (wanted) Wake();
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
    }
    for (Refused& refused : resetting) {
      ResetSocket(refused.descriptor);
      refused.counted.Closed();
    }
    resetting.clear();
    {
      const std::lock_guard lock(mutex);
      // The descriptors that the listener's sockets leave, less those held here.
      const int spare = links - open->load(std::memory_order_relaxed) - Held();
      room = paused ? 0 : std::min(bound - static_cast<int>(arrived.size()), spare);
    }

    int failed = 0;
    while (static_cast<int>(batch.size()) < room) {
      Arrival& arrival = batch.emplace_back();
      if (!AcceptNext(listening, arrival, failed)) {
        batch.pop_back();
        break;
      }
      arrival.counted = OpenSocket(held);
    }

    const bool filled = static_cast<int>(batch.size()) >= room;
    const std::lock_guard lock(mutex);
    if (arrived.empty()) {
      arrived.swap(batch);
    } else {
      std::move(batch.begin(), batch.end(), std::back_inserter(arrived));
    }
    batch.clear();
    if (failed != 0) failure = failed;
    // Full, or short of descriptors: the frame drains, or makes room, first.
    paused = failure != 0 || filled;
    listen = !paused;
  }
}

}  // namespace saltmere

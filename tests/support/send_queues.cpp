#include "support/send_queues.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/files.h"

namespace saltmere {
namespace {

constexpr std::string_view Listening = "0A";

// The second of a line's queues, which for a listening socket is its queue of connects to accept, or the
// first, of each socket whose own end ends so and that listens or not, as wanted.
size_t SumOfQueues(const std::string& ownEnd, bool listening) {
  size_t queued = 0;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::istringstream lines(ReadFile(table).value_or(""));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues;
      fields >> slot >> local >> remote >> state >> queues;
      if (!local.ends_with(ownEnd) || (state == Listening) != listening) continue;
      const size_t colon = queues.find(':');
      queued += std::stoull(listening ? queues.substr(colon + 1) : queues.substr(0, colon), nullptr, 16);
    }
  }
  return queued;
}

}  // namespace

size_t QueuedToSend(int loopbackPort) {
  // 127.0.0.1 as the tables write it, in the order of its bytes in memory; the same ends an IPv6 table's
  // mapped address.
  return SumOfQueues(fmt::format("0100007F:{:04X}", loopbackPort), false);
}

size_t WaitingForAccept(int port) { return SumOfQueues(fmt::format(":{:04X}", port), true); }

size_t WaitingForOwnAccept(int port) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  // Those open before a limit was lowered lie below the hard one.
  for (int descriptor = 0; descriptor < static_cast<int>(std::min<rlim_t>(limit.rlim_max, 1 << 20));
       ++descriptor) {
    int listens = 0;
    socklen_t size = sizeof listens;
    if (getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listens, &size) != 0 || listens == 0) continue;
    sockaddr_in6 own{};
    size = sizeof own;
    // The port stands at the same place in an IPv4 address and an IPv6 one.
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&own), &size) != 0 ||
        ntohs(own.sin6_port) != port)
      continue;
    // For a listening socket, the connects that wait for their accept.
    tcp_info info{};
    size = sizeof info;
    if (getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
    return info.tcpi_unacked;
  }
  return 0;
}

}  // namespace saltmere

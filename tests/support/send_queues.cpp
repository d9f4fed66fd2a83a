#include "support/send_queues.h"

#include <fmt/format.h>

#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/files.h"

namespace saltmere {

size_t QueuedToSend(int loopbackPort) {
  constexpr std::string_view Listening = "0A";
  // 127.0.0.1 as the tables write it, in the order of its bytes in memory; the same ends an IPv6 table's
  // mapped address.
  const std::string ownEnd = fmt::format("0100007F:{:04X}", loopbackPort);
  size_t queued = 0;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::istringstream lines(ReadFile(table).value_or(""));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues;
      fields >> slot >> local >> remote >> state >> queues;
      if (!local.ends_with(ownEnd) || state == Listening) continue;
      queued += std::stoull(queues.substr(0, queues.find(':')), nullptr, 16);
    }
  }
  return queued;
}

}  // namespace saltmere

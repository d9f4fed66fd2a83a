// Where the strangers and the idle crowd call from. By default each crowd has a block of 127.x.y.z, one
// address for each of its members. With SALTMERE_LOAD_LINE set to the first four groups of an IPv6 /64, as
// 2001:db8:4c0a:1, they all call from addresses of that one line, as from one home line, and the server
// listens on "::" too: the run, as root, routes the line's /48 to loopback while it lasts, and each socket
// binds freely within it.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/format.h"

namespace saltmere {

inline std::optional<std::string> StrangerLine() {
  const char* line = std::getenv("SALTMERE_LOAD_LINE");
  return line && *line ? std::optional<std::string>(line) : std::nullopt;
}

// The address of that member of a crowd: in the line, the crowd's number is the fifth group.
inline std::string StrangerAddress(int crowd, int64_t index, const std::string& otherwise) {
  const std::optional<std::string> line = StrangerLine();
  return line ? fmt::format("{}:{:x}::{:x}", *line, crowd, index + 1) : otherwise;
}

// The server's loopback address of the family of `from`.
inline const char* ServerFor(const std::string& from) {
  return from.find(':') == std::string::npos ? "127.0.0.1" : "::1";
}

// A non-blocking socket that calls the server from that address, or -1 when the system refuses.
inline int DialFrom(const std::string& from, int port) {
  const bool v6 = from.find(':') != std::string::npos;
  sockaddr_storage source{};
  sockaddr_storage server{};
  socklen_t size = 0;
  if (v6) {
    auto& mine = reinterpret_cast<sockaddr_in6&>(source);
    auto& theirs = reinterpret_cast<sockaddr_in6&>(server);
    mine.sin6_family = theirs.sin6_family = AF_INET6;
    theirs.sin6_port = htons(static_cast<uint16_t>(port));
    theirs.sin6_addr = in6addr_loopback;
    if (inet_pton(AF_INET6, from.c_str(), &mine.sin6_addr) != 1) return -1;
    size = sizeof(sockaddr_in6);
  } else {
    auto& mine = reinterpret_cast<sockaddr_in&>(source);
    auto& theirs = reinterpret_cast<sockaddr_in&>(server);
    mine.sin_family = theirs.sin_family = AF_INET;
    theirs.sin_port = htons(static_cast<uint16_t>(port));
    theirs.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (inet_pton(AF_INET, from.c_str(), &mine.sin_addr) != 1) return -1;
    size = sizeof(sockaddr_in);
  }
  const int descriptor = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return -1;
  // The port is chosen with the server's address, so that every source address has all of them; and an
  // address of the routed line is no interface's.
  const int yes = 1;
  setsockopt(descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
  setsockopt(descriptor, IPPROTO_IP, IP_FREEBIND, &yes, sizeof yes);
  if (bind(descriptor, reinterpret_cast<const sockaddr*>(&source), size) != 0 ||
      (connect(descriptor, reinterpret_cast<const sockaddr*>(&server), size) != 0 && errno != EINPROGRESS)) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

// The /48 of a line given as its first four groups.
inline std::string LineBlock(const std::string& line) {
  in6_addr address{};
  if (inet_pton(AF_INET6, (line + "::").c_str(), &address) != 1) return line;
  constexpr int BlockBytes = 6;
  std::fill(address.s6_addr + BlockBytes, address.s6_addr + sizeof address.s6_addr, uint8_t{0});
  char text[INET6_ADDRSTRLEN] = {};
  inet_ntop(AF_INET6, &address, text, sizeof text);
  return std::string(text) + "/48";
}

// An IPv6 block, written as "fd00:1::/32", routed to loopback for as long as it lives; root only.
class RoutedLine {
 public:
  explicit RoutedLine(std::string wanted) : block(std::move(wanted)) {
    routed = std::system(("ip -6 route replace local " + block + " dev lo").c_str()) == 0;
  }
  RoutedLine(const RoutedLine&) = delete;
  ~RoutedLine() {
    if (routed && std::system(("ip -6 route del local " + block + " dev lo").c_str()) != 0)
      fmt::print(stderr, "could not remove the route of {}\n", block);
  }

  bool Routed() const { return routed; }
  const std::string& Block() const { return block; }

 private:
  std::string block;
  bool routed = false;
};

}  // namespace saltmere

#include "platform/net/address_keys.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>

namespace saltmere {
namespace {

constexpr int LineBits = 64;
constexpr int WideBits = 48;
constexpr int ByteBits = 8;

// The prefix of that many bits, in the system's own spelling, so that every spelling of one address gives
// the same key.
std::string PrefixText(in6_addr address, int bits) {
  std::fill(address.s6_addr + bits / ByteBits, address.s6_addr + sizeof address.s6_addr, uint8_t{0});
  std::array<char, INET6_ADDRSTRLEN> text{};
  inet_ntop(AF_INET6, &address, text.data(), text.size());
  return std::string(text.data()) + "/" + std::to_string(bits);
}

}  // namespace

AddressKeys KeysOf(std::string_view address) {
  const std::string text(address);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return {text, {}};
  // A link-local address comes with the zone of its link, "fe80::1%eth0": the prefix is counted within it.
  const size_t zoneAt = text.find('%');
  const std::string zone = zoneAt == std::string::npos ? "" : text.substr(zoneAt);
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.substr(0, zoneAt).c_str(), &v6) != 1) return {text, {}};
  if (IN6_IS_ADDR_V4MAPPED(&v6) && zone.empty()) {
    std::array<char, INET_ADDRSTRLEN> mapped{};
    inet_ntop(AF_INET, v6.s6_addr + sizeof v6.s6_addr - sizeof v4, mapped.data(), mapped.size());
    return {mapped.data(), {}};
  }
  return {PrefixText(v6, LineBits) + zone, PrefixText(v6, WideBits) + zone};
}

}  // namespace saltmere

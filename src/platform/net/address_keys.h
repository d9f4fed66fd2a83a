// The keys by which the limits of an address count it. A home or cloud line is given an IPv6 /64, 2^64
// addresses, so an IPv6 address counts by its /64; and since many lines, and any tunnel broker, hand out a
// whole /48, the /48 around it is bounded too, at `WideShare` times the limits of one line. An IPv4 address,
// mapped into IPv6 or not, counts as it is, with no wider key. What is shown or logged keeps the whole
// address; these keys only count.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace saltmere {

struct AddressKeys {
  // The address's line: an IPv4 address, or an IPv6 /64 written as "2001:db8:1:2::/64". Text that is no
  // address is its own key, and the empty text stays empty, which no limit counts.
  std::string line;
  // The IPv6 /48, as "2001:db8:1::/48"; empty for anything else.
  std::string wide;
};

// How many times the limits of one line those of its /48 are.
constexpr int WideShare = 16;

AddressKeys KeysOf(std::string_view address);

// The address's line as numbers, for what must judge a connect without text or allocation: an IPv4 address,
// or the first 64 bits of an IPv6 one with the zone of a scoped address. It names the same lines as
// AddressKeys::line.
struct LineKey {
  uint64_t bits = 0;
  uint32_t zone = 0;
  bool v6 = false;

  bool operator==(const LineKey&) const = default;
};

struct LineKeyHash {
  size_t operator()(const LineKey& key) const {
    // The 64-bit mix of a well-known finaliser: a flood's lines differ in a few low bits of a /64's prefix.
    uint64_t mixed = key.bits ^ (uint64_t{key.zone} << 1 | uint64_t{key.v6});
    mixed ^= mixed >> 33;
    mixed *= 0xff51afd7ed558ccdULL;
    mixed ^= mixed >> 33;
    return static_cast<size_t>(mixed);
  }
};

// Connections open from an address's line and from its /48, the new one among them.
struct OpenFrom {
  int line = 0;
  int wide = 0;
  // Whether the listener has room to let a refused peer finish TLS to read why, without ending anybody
  // else's handshake or making room among the strangers; without it a refusal is closed at once.
  bool roomToTell = true;
  // The connects of the line that the accept side refused by the line's connect rate while it kept it
  // (link.h, KeptRate), as seconds before now, oldest first: they count against the line alone.
  std::span<const double> refusedAges;
  // The line's connects before this one whose peers had gone before the listener counted them, as seconds
  // before now, oldest first: each counts as it would have then, against the line, and against its /48 while
  // the line's own rate let it through.
  std::span<const double> goneAges;
};

}  // namespace saltmere

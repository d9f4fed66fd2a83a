// The proof of work behind "Ben bir insanım": a registration code is mailed only against a nonce that
// makes the digest of name, address and ten-minute period begin with 18 zero bits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/date.h"

namespace saltmere {

class FrameClock;

// The client's side: searches on a thread of its own.
class HumanCheck {
 public:
  static constexpr int Bits = 18;
  static constexpr Ticks BucketTicks = 10 * TicksPerMinute;

  explicit HumanCheck(const FrameClock& clock);
  ~HumanCheck();

  void Start(std::string_view user, std::string_view email);
  // Gives up the search and forgets the token.
  void Reset();

  bool Solving() const;
  // Empty until one is found.
  std::string Token() const;
  // Whether there is a token for these two, and its period is not over.
  bool ReadyFor(std::string_view user, std::string_view email) const;

 private:
  struct Search;

  const FrameClock& clock;
  std::unique_ptr<Search> job;
};

// The server's side.
class HumanCheckVerifier {
 public:
  explicit HumanCheckVerifier(const FrameClock& clock) : clock(clock) {}

  // Accepts a token once, in its own period or the next.
  bool Verify(std::string_view user, std::string_view email, std::string_view token);

 private:
  const FrameClock& clock;
  // By period.
  std::map<int64_t, std::set<std::string>> used;
};

}  // namespace saltmere

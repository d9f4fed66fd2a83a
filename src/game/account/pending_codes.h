// The six-digit codes that were mailed and wait to be typed in, at most one for each key.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/date.h"
#include "platform/core/refusal.h"

namespace saltmere {

class FrameClock;

// Six digits that nobody can predict.
std::string NewCode();

class PendingCodes {
 public:
  static constexpr Ticks CodeLifetime = 10 * TicksPerMinute;
  static constexpr Ticks ResendCooldown = TicksPerMinute;
  static constexpr int MaxCodeTries = 5;

  explicit PendingCodes(const FrameClock& clock) : clock(clock) {}

  Refusal CheckResend(const std::string& key) const;
  // Makes a code for that user alone, in place of the key's last one.
  std::string Issue(const std::string& key, std::string_view username);
  // Counts the wrong tries. A right code stays good until it is spent.
  Refusal CheckCode(const std::string& key, std::string_view code, std::string_view username);
  void Spend(const std::string& key) { codes.erase(key); }

 private:
  struct PendingCode {
    std::string code;
    std::string username;  // Its key, as AccountStore::NameKey gives it.
    Ticks sentAt = 0;
    int tries = 0;
  };

  const FrameClock& clock;
  std::unordered_map<std::string, PendingCode> codes;
};

}  // namespace saltmere

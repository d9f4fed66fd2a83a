// How often an address may connect, guess passwords, ask for codes and open accounts.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/refusal.h"
#include "platform/net/link.h"

namespace saltmere {

// Counts events by key within a sliding window. The empty key is never counted.
class RecentEvents {
 public:
  RecentEvents(const FrameClock& clock, int limit, Ticks window)
      : clock(clock), limit(limit), window(window) {}

  void AddRecent(const std::string& key);
  // An event exactly as old as the window still counts.
  int RecentCount(const std::string& key) const;
  bool AtLimit(const std::string& key) const { return RecentCount(key) >= limit; }
  // Forgets the keys without a recent event.
  void Prune();

 private:
  bool IsRecent(Ticks stamp) const { return clock.UtcNow() - stamp <= window; }

  const FrameClock& clock;
  int limit;
  Ticks window;
  std::unordered_map<std::string, std::vector<Ticks>> stamps;
};

class LoginLimits {
 public:
  static constexpr int MaxConnPerIp = 10;
  static constexpr int MaxNewConnPerMinute = 30;
  static constexpr int MaxIpFails = 8;
  static constexpr int MaxAccountFails = 15;
  static constexpr int MaxCodeMailsPerHour = 6;
  static constexpr int MaxAccountsPerDay = 3;

  explicit LoginLimits(const FrameClock& clock) : clock(clock) {}

  // `openConnections` are those of the address, with the new one. A refused attempt counts as well. The
  // first refusal of an address in a minute is told, so that a player who meets the limit reads why; the
  // others are closed at once and cost nothing.
  Admission NewConnection(const std::string& address, int openConnections);
  Refusal LoginBlocked(const std::string& address, int accountId) const;
  void LoginFailed(const std::string& address, int accountId);

  Refusal CodeMailBlocked(const std::string& address) const;
  void CodeMailed(const std::string& address) { ipCodeMails.AddRecent(address); }
  Refusal NewAccountBlocked(const std::string& address) const;
  void AccountCreated(const std::string& address) { ipAccounts.AddRecent(address); }

  // At most one line a minute for each address.
  void SecurityLog(const std::string& address, std::string_view text);

 private:
  void PruneSecurityMaps();

  const FrameClock& clock;
  RecentEvents ipConnects{clock, MaxNewConnPerMinute, TicksPerMinute};
  RecentEvents ipFails{clock, MaxIpFails, 10 * TicksPerMinute};
  RecentEvents accountFails{clock, MaxAccountFails, 15 * TicksPerMinute};
  RecentEvents ipCodeMails{clock, MaxCodeMailsPerHour, TicksPerHour};
  RecentEvents ipAccounts{clock, MaxAccountsPerDay, TicksPerDay};
  RecentEvents ipRefusalsTold{clock, 1, TicksPerMinute};
  std::unordered_map<std::string, Ticks> blockLogUntil;
  Interval pruning{300};
};

}  // namespace saltmere

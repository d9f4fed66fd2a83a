// How often an address may connect, guess passwords, ask for codes and open accounts. Each limit counts an
// address by its line, and its /48 at 16 times the limit (platform/net/address_keys.h); the log names the
// whole address.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/refusal.h"
#include "platform/net/address_keys.h"
#include "platform/net/link.h"

namespace saltmere {

// Counts events by key within a sliding window. The empty key is never counted.
class RecentEvents {
 public:
  RecentEvents(const FrameClock& clock, int limit, Ticks window)
      : clock(clock), limit(limit), window(window) {}

  void AddRecent(const std::string& key);
  // How many of its latest events, `limit` at most, are within the window; an event exactly as old as the
  // window still counts.
  int RecentCount(const std::string& key) const;
  bool AtLimit(const std::string& key) const { return RecentCount(key) >= limit; }
  // For the accept side, which counts a key's events while it refuses them itself (platform/net/link.h,
  // KeptRate): the latest stamps, oldest first; those that it counted, which join the latest; and when the
  // key falls below the limit if nothing more happens, now when it is below already.
  std::vector<Ticks> Latest(const std::string& key) const;
  void AddEarlier(const std::string& key, std::span<const Ticks> earlier);
  Ticks FreeAt(const std::string& key) const;
  // Forgets the keys without a recent event.
  void Prune();

 private:
  bool IsRecent(Ticks stamp) const { return clock.UtcNow() - stamp <= window; }

  const FrameClock& clock;
  int limit;
  Ticks window;
  std::unordered_map<std::string, std::vector<Ticks>> stamps;
};

// Events of addresses, counted by each one's line and by its /48, whose limit is `WideShare` times as high.
class AddressEvents {
 public:
  AddressEvents(const FrameClock& clock, int limit, Ticks window)
      : line(clock, limit, window), wide(clock, limit * WideShare, window) {}

  // An event that its own line's limit refuses counts against the line alone, so that one line cannot fill
  // the share of its /48's others.
  void AddRecent(const AddressKeys& keys, bool lineRefused = false) {
    line.AddRecent(keys.line);
    if (!lineRefused) wide.AddRecent(keys.wide);
  }
  bool AtLimit(const AddressKeys& keys) const { return LineAtLimit(keys) || WideAtLimit(keys); }
  bool LineAtLimit(const AddressKeys& keys) const { return line.AtLimit(keys.line); }
  bool WideAtLimit(const AddressKeys& keys) const { return wide.AtLimit(keys.wide); }
  std::vector<Ticks> LineLatest(const AddressKeys& keys) const { return line.Latest(keys.line); }
  // Events that the line's own limit refused, counted elsewhere meanwhile.
  void AddRefusedByLine(const AddressKeys& keys, std::span<const Ticks> earlier) {
    line.AddEarlier(keys.line, earlier);
  }
  // When neither the line nor its /48 is at its limit any more, if nothing more happens.
  Ticks FreeAt(const AddressKeys& keys) const {
    return std::max(line.FreeAt(keys.line), wide.FreeAt(keys.wide));
  }
  void Prune() {
    line.Prune();
    wide.Prune();
  }

 private:
  RecentEvents line;
  RecentEvents wide;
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

  // `keys` are the address's, KeysOf(address), and `open` those of its line and its /48, with the new one. A
  // refused attempt counts as well, against the /48 only when the line's own limits let it through.
  // The first refusal of a line in a minute is told, so that a player who meets the limit reads why; the
  // others are closed at once and cost nothing.
  Admission NewConnection(const std::string& address, const AddressKeys& keys, OpenFrom open);
  Refusal LoginBlocked(const std::string& address, int accountId) const;
  void LoginFailed(const std::string& address, int accountId);

  Refusal CodeMailBlocked(const std::string& address) const;
  void CodeMailed(const std::string& address) { ipCodeMails.AddRecent(KeysOf(address)); }
  Refusal NewAccountBlocked(const std::string& address) const;
  void AccountCreated(const std::string& address) { ipAccounts.AddRecent(KeysOf(address)); }

  // At most one line a minute for each line of addresses, and 16 for its /48.
  void SecurityLog(const std::string& address, std::string_view text);

 private:
  void SecurityLog(const std::string& address, const AddressKeys& keys, std::string_view text);
  // The line's connect rate, for the accept side to refuse its next connects itself until a refusal would be
  // logged or told again; none when that is now.
  KeptRate KeptRateOf(const AddressKeys& keys) const;
  void PruneSecurityMaps();

  const FrameClock& clock;
  AddressEvents ipConnects{clock, MaxNewConnPerMinute, TicksPerMinute};
  AddressEvents ipFails{clock, MaxIpFails, 10 * TicksPerMinute};
  RecentEvents accountFails{clock, MaxAccountFails, 15 * TicksPerMinute};
  AddressEvents ipCodeMails{clock, MaxCodeMailsPerHour, TicksPerHour};
  AddressEvents ipAccounts{clock, MaxAccountsPerDay, TicksPerDay};
  AddressEvents ipRefusalsTold{clock, 1, TicksPerMinute};
  // A line exactly a minute after the last one is written again.
  AddressEvents securityLines{clock, 1, TicksPerMinute - 1};
  Interval pruning{300};
};

}  // namespace saltmere

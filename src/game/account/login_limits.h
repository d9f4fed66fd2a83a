// How often an address may connect, guess passwords, ask for codes and open accounts. Each limit counts an
// address by its line, and its /48 at 16 times the limit (platform/net/address_keys.h); the log names the
// whole address.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/refusal.h"
#include "platform/net/address_keys.h"
#include "platform/net/link.h"

namespace saltmere {

// Counts events by key within a sliding window. The empty key is never counted. A key is kept until none of
// its events is recent; then it is forgotten, in the order in which the keys went quiet, as the limits ask,
// so that no frame pays for more keys than it is given however many are kept.
class RecentEvents {
 public:
  RecentEvents(const FrameClock& clock, int limit, Ticks window);
  // Its keys know their neighbours in the order of quiet.
  RecentEvents(const RecentEvents&) = delete;
  RecentEvents& operator=(const RecentEvents&) = delete;

  void AddRecent(const std::string& key);
  // How many of its latest events, `limit` at most, are within the window; an event exactly as old as the
  // window still counts.
  int RecentCount(const std::string& key) const;
  bool AtLimit(const std::string& key) const { return RecentCount(key) >= limit; }
  int Limit() const { return limit; }

  // Forgets at most `most` keys without a recent event, those that went quiet first, and says how many.
  int ForgetQuiet(int most);
  // The keys that are new since the last call.
  int TakeArrivals() { return std::exchange(arrivals, 0); }
  int KeyCount() const { return keyCount; }

  // For the accept side, which counts a key's events while it refuses them itself (platform/net/link.h,
  // KeptRate): the latest stamps, oldest first; those that it counted, which join the latest; and when the
  // key falls below the limit if nothing more happens, now when it is below already.
  std::vector<Ticks> Latest(const std::string& key) const;
  void AddEarlier(const std::string& key, std::span<const Ticks> earlier);
  Ticks FreeAt(const std::string& key) const;

 private:
  struct Key {
    // The latest `limit` at most, oldest first.
    std::vector<Ticks> stamps;
    const std::string* name = nullptr;
    // Its neighbours in the order of their latest events, and so of when they go quiet.
    Key* earlier = nullptr;
    Key* later = nullptr;
  };

  using Table = std::unordered_map<std::string, Key>;

  bool IsRecent(Ticks stamp) const { return clock.UtcNow() - stamp <= window; }
  static size_t TableOf(const std::string& key) { return std::hash<std::string>{}(key) % Tables; }
  const Key* Find(const std::string& key) const;
  // The key's entry, new and counted as an arrival if there was none, made the latest in the order.
  Key& Touch(const std::string& key);
  void Unlink(Key& key);
  void Append(Key& key);

  // A table rehashes all that it holds in the frame that it grows in, 131,072 keys in 10 ms here, so the
  // keys are spread over many, each of which holds a small share; and since they grow alike, each has a load
  // of its own, so that they do not all rehash in the same frames.
  static constexpr size_t Tables = 256;

  const FrameClock& clock;
  int limit;
  Ticks window;
  // Their nodes stay where they are while they grow, so the order may point at them.
  std::vector<Table> tables = std::vector<Table>(Tables);
  int keyCount = 0;
  Key* quietest = nullptr;
  Key* latest = nullptr;
  int arrivals = 0;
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
  // Events not counted as they came, oldest first: those that the line's limit would have let through count
  // against its /48 too.
  void AddEarlier(const AddressKeys& keys, std::span<const Ticks> earlier) {
    const int room = std::max(line.Limit() - line.RecentCount(keys.line), 0);
    wide.AddEarlier(keys.wide, earlier.first(std::min<size_t>(earlier.size(), static_cast<size_t>(room))));
    line.AddEarlier(keys.line, earlier);
  }
  // When neither the line nor its /48 is at its limit any more, if nothing more happens.
  Ticks FreeAt(const AddressKeys& keys) const {
    return std::max(line.FreeAt(keys.line), wide.FreeAt(keys.wide));
  }
  int ForgetQuiet(int most) {
    const int forgotten = line.ForgetQuiet(most);
    return forgotten + wide.ForgetQuiet(most - forgotten);
  }
  int TakeArrivals() { return line.TakeArrivals() + wide.TakeArrivals(); }
  int KeyCount() const { return line.KeyCount() + wide.KeyCount(); }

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
  // Keys forgotten in a frame besides as many as were new since the last, at most some 0.25 ms of it here:
  // so forgetting keeps pace with any flood of new keys, and 131,072 that go quiet together are gone in
  // 1,024 frames, 34 s.
  static constexpr int QuietKeysPerFrame = 128;

  explicit LoginLimits(const FrameClock& clock, int quietKeysPerFrame = QuietKeysPerFrame)
      : clock(clock), quietKeysPerFrame(quietKeysPerFrame) {}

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

  // Once a frame: forgets a slice of the keys that no limit counts any more, and says how many.
  int PruneSecurityMaps();
  int KeyCount() const;

 private:
  void SecurityLog(const std::string& address, const AddressKeys& keys, std::string_view text);
  // The line's connect rate, for the accept side to refuse its next connects itself until a refusal would be
  // logged or told again; none when that is now.
  KeptRate KeptRateOf(const AddressKeys& keys) const;
  template <typename Self>
  static auto AllByAddress(Self& self) {
    return std::array{&self.ipConnects, &self.ipFails,        &self.ipCodeMails,
                      &self.ipAccounts, &self.ipRefusalsTold, &self.securityLines};
  }

  const FrameClock& clock;
  int quietKeysPerFrame;
  AddressEvents ipConnects{clock, MaxNewConnPerMinute, TicksPerMinute};
  AddressEvents ipFails{clock, MaxIpFails, 10 * TicksPerMinute};
  RecentEvents accountFails{clock, MaxAccountFails, 15 * TicksPerMinute};
  AddressEvents ipCodeMails{clock, MaxCodeMailsPerHour, TicksPerHour};
  AddressEvents ipAccounts{clock, MaxAccountsPerDay, TicksPerDay};
  AddressEvents ipRefusalsTold{clock, 1, TicksPerMinute};
  // A line exactly a minute after the last one is written again.
  AddressEvents securityLines{clock, 1, TicksPerMinute - 1};
};

}  // namespace saltmere

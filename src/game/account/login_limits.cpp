#include "game/account/login_limits.h"

#include <algorithm>
#include <cmath>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"

namespace saltmere {

// The loads lie between 1 and 2, evenly spread in the logarithm, as the tables double.
RecentEvents::RecentEvents(const FrameClock& clock, int limit, Ticks window)
    : clock(clock), limit(limit), window(window) {
  for (size_t each = 0; each < Tables; ++each)
    tables[each].max_load_factor(std::exp2(static_cast<float>(each) / static_cast<float>(Tables)));
}

// The key becomes the latest in the order of quiet: with one window for all, a key whose latest event is
// older goes quiet sooner.
RecentEvents::Key& RecentEvents::Touch(const std::string& key) {
  const auto [found, added] = tables[TableOf(key)].try_emplace(key);
  Key& entry = found->second;
  if (added) {
    entry.name = &found->first;
    ++keyCount;
    ++arrivals;
  } else {
    Unlink(entry);
  }
  Append(entry);
  return entry;
}

const RecentEvents::Key* RecentEvents::Find(const std::string& key) const {
  const Table& table = tables[TableOf(key)];
  const auto found = table.find(key);
  return found == table.end() ? nullptr : &found->second;
}

void RecentEvents::AddRecent(const std::string& key) {
  if (key.empty()) return;
  Key& entry = Touch(key);
  // Only the latest decide whether the limit is reached, so a flood costs no memory.
  if (std::ssize(entry.stamps) == limit) entry.stamps.erase(entry.stamps.begin());
  entry.stamps.push_back(clock.UtcNow());
}

// The list holds the latest `limit` stamps, oldest first, so the recent ones are its end: asked at every
// accept, this costs a flood a few looks at most.
int RecentEvents::RecentCount(const std::string& key) const {
  const Key* found = Find(key);
  if (!found) return 0;
  const std::vector<Ticks>& list = found->stamps;
  const auto first =
      std::partition_point(list.begin(), list.end(), [&](Ticks stamp) { return !IsRecent(stamp); });
  return static_cast<int>(list.end() - first);
}

std::vector<Ticks> RecentEvents::Latest(const std::string& key) const {
  const Key* found = Find(key);
  return found ? found->stamps : std::vector<Ticks>();
}

// Stamps that are older than the latest put the key no later in the order of quiet than it belongs, so it
// is never forgotten too soon.
void RecentEvents::AddEarlier(const std::string& key, std::span<const Ticks> earlier) {
  if (key.empty() || earlier.empty()) return;
  std::vector<Ticks>& list = Touch(key).stamps;
  list.insert(list.end(), earlier.begin(), earlier.end());
  std::ranges::sort(list);
  if (std::ssize(list) > limit) list.erase(list.begin(), list.end() - limit);
}

// At the limit, every one of the latest is recent, and the oldest of them goes first.
Ticks RecentEvents::FreeAt(const std::string& key) const {
  if (!AtLimit(key)) return clock.UtcNow();
  return Find(key)->stamps.end()[-limit] + window + 1;
}

// The first key that is still recent ends the slice: those behind it had an event since. A clock set back
// keeps a key that has gone quiet behind one that has not a while longer, and never forgets one too soon,
// since every event of a key is asked.
int RecentEvents::ForgetQuiet(int most) {
  const auto recent = [this](Ticks stamp) { return IsRecent(stamp); };
  int forgotten = 0;
  for (; forgotten < most && quietest && std::ranges::none_of(quietest->stamps, recent); ++forgotten) {
    Key& quiet = *quietest;
    Unlink(quiet);
    Table& table = tables[TableOf(*quiet.name)];
    table.erase(table.find(*quiet.name));
    --keyCount;
  }
  return forgotten;
}

void RecentEvents::Unlink(Key& key) {
  (key.earlier ? key.earlier->later : quietest) = key.later;
  (key.later ? key.later->earlier : latest) = key.earlier;
  key.earlier = key.later = nullptr;
}

void RecentEvents::Append(Key& key) {
  key.earlier = latest;
  (latest ? latest->later : quietest) = &key;
  latest = &key;
}

Admission LoginLimits::NewConnection(const std::string& address, const AddressKeys& keys, OpenFrom open) {
  if (address.empty()) return {};
  const auto stamps = [this](std::span<const double> ages) {
    std::vector<Ticks> at;
    for (const double age : ages) at.push_back(clock.UtcNow() - RoundToLong(age * TicksPerSecond));
    return at;
  };
  if (!open.refusedAges.empty()) ipConnects.AddRefusedByLine(keys, stamps(open.refusedAges));
  if (!open.goneAges.empty()) ipConnects.AddEarlier(keys, stamps(open.goneAges));
  const bool lineTooOften = ipConnects.LineAtLimit(keys);
  const bool lineTooMany = open.line > MaxConnPerIp;
  const bool tooOften = lineTooOften || ipConnects.WideAtLimit(keys);
  const bool tooMany = lineTooMany || open.wide > MaxConnPerIp * WideShare;
  ipConnects.AddRecent(keys, lineTooOften || lineTooMany);
  if (!tooOften && !tooMany) return {};

  // The log says when it is the /48's bound, which the whole address alone does not show.
  const bool byLine = tooOften ? lineTooOften : lineTooMany;
  SecurityLog(address, keys,
              fmt::format("{}{}",
                          tooOften ? "cok sik baglanti denemesi, reddedildi"
                                   : "ayni anda cok fazla baglanti, reddedildi",
                          byLine ? "" : fmt::format(" ({} sinirinda)", keys.wide)));
  if (!open.roomToTell || ipRefusalsTold.AtLimit(keys)) {
    return {.kind = Admission::Close, .kept = lineTooOften ? KeptRateOf(keys) : KeptRate{}};
  }
  ipRefusalsTold.AddRecent(keys);
  return {Admission::Refuse, "Bu bağlantıdan çok fazla deneme yapıldı. Biraz sonra tekrar dene."};
}

Refusal LoginLimits::LoginBlocked(const std::string& address, int accountId) const {
  if (ipFails.AtLimit(KeysOf(address))) return "Çok fazla hatalı şifre denendi. 10 dakika sonra tekrar dene.";
  if (accountFails.AtLimit(std::to_string(accountId))) {
    return "Bu hesaba çok fazla hatalı giriş denendi. Birkaç dakika sonra tekrar dene.";
  }
  return {};
}

void LoginLimits::LoginFailed(const std::string& address, int accountId) {
  const AddressKeys keys = KeysOf(address);
  ipFails.AddRecent(keys);
  accountFails.AddRecent(std::to_string(accountId));
  if (ipFails.AtLimit(keys)) SecurityLog(address, keys, "cok fazla yanlis sifre, 10 dk engellendi");
}

Refusal LoginLimits::CodeMailBlocked(const std::string& address) const {
  if (ipCodeMails.AtLimit(KeysOf(address))) return "Çok fazla kod istedin. Biraz sonra tekrar dene.";
  return {};
}

Refusal LoginLimits::NewAccountBlocked(const std::string& address) const {
  if (ipAccounts.AtLimit(KeysOf(address)))
    return "Bu bağlantıdan bugün çok fazla hesap açıldı. Yarın tekrar dene.";
  return {};
}

void LoginLimits::SecurityLog(const std::string& address, std::string_view text) {
  SecurityLog(address, KeysOf(address), text);
}

// Suppressed lines do not lengthen the pause.
void LoginLimits::SecurityLog(const std::string& address, const AddressKeys& keys, std::string_view text) {
  if (address.empty() || securityLines.AtLimit(keys)) return;
  securityLines.AddRecent(keys);
  Log::Warning("Saltmere GUVENLIK: {} {}", address, text);
}

// Its next refusal is told once the pause of told refusals has passed, and logged once the security log's
// has, each on its own: the accept side keeps the rate until the earlier, when the frame looks again.
KeptRate LoginLimits::KeptRateOf(const AddressKeys& keys) const {
  const Ticks now = clock.UtcNow();
  const Ticks quiet = std::min(ipRefusalsTold.FreeAt(keys), securityLines.FreeAt(keys)) - now;
  if (quiet <= 0) return {};
  KeptRate kept{
      .limit = MaxNewConnPerMinute, .window = TicksToSeconds(TicksPerMinute), .quiet = TicksToSeconds(quiet)};
  for (const Ticks stamp : ipConnects.LineLatest(keys)) kept.ages.push_back(TicksToSeconds(now - stamp));
  return kept;
}

// As many as came since the last frame, and a slice besides, so that the keys of a flood are forgotten as
// fast as they come, at the cost of a frame that its arrivals have already paid for many times over.
int LoginLimits::PruneSecurityMaps() {
  int most = quietKeysPerFrame + accountFails.TakeArrivals();
  for (AddressEvents* events : AllByAddress(*this)) most += events->TakeArrivals();
  int forgotten = accountFails.ForgetQuiet(most);
  for (AddressEvents* events : AllByAddress(*this)) forgotten += events->ForgetQuiet(most - forgotten);
  return forgotten;
}

int LoginLimits::KeyCount() const {
  int count = accountFails.KeyCount();
  for (const AddressEvents* events : AllByAddress(*this)) count += events->KeyCount();
  return count;
}

}  // namespace saltmere

#include "game/account/login_limits.h"

#include <algorithm>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"

namespace saltmere {

void RecentEvents::AddRecent(const std::string& key) {
  if (key.empty()) return;
  std::vector<Ticks>& list = stamps[key];
  // Only the latest decide whether the limit is reached, so a flood costs no memory.
  if (std::ssize(list) == limit) list.erase(list.begin());
  list.push_back(clock.UtcNow());
}

// The list holds the latest `limit` stamps, oldest first, so the recent ones are its end: asked at every
// accept, this costs a flood a few looks at most.
int RecentEvents::RecentCount(const std::string& key) const {
  const auto found = stamps.find(key);
  if (found == stamps.end()) return 0;
  const std::vector<Ticks>& list = found->second;
  const auto first =
      std::partition_point(list.begin(), list.end(), [&](Ticks stamp) { return !IsRecent(stamp); });
  return static_cast<int>(list.end() - first);
}

std::vector<Ticks> RecentEvents::Latest(const std::string& key) const {
  const auto found = stamps.find(key);
  return found == stamps.end() ? std::vector<Ticks>() : found->second;
}

void RecentEvents::AddEarlier(const std::string& key, std::span<const Ticks> earlier) {
  if (key.empty() || earlier.empty()) return;
  std::vector<Ticks>& list = stamps[key];
  list.insert(list.end(), earlier.begin(), earlier.end());
  std::ranges::sort(list);
  if (std::ssize(list) > limit) list.erase(list.begin(), list.end() - limit);
}

// At the limit, every one of the latest is recent, and the oldest of them goes first.
Ticks RecentEvents::FreeAt(const std::string& key) const {
  if (!AtLimit(key)) return clock.UtcNow();
  return stamps.at(key).end()[-limit] + window + 1;
}

void RecentEvents::Prune() {
  std::erase_if(stamps, [&](const auto& entry) { return !IsRecent(entry.second.back()); });
}

Admission LoginLimits::NewConnection(const std::string& address, const AddressKeys& keys, OpenFrom open) {
  PruneSecurityMaps();
  if (address.empty()) return {};
  if (!open.refusedAges.empty()) {
    std::vector<Ticks> refused;
    for (const double age : open.refusedAges)
      refused.push_back(clock.UtcNow() - RoundToLong(age * TicksPerSecond));
    ipConnects.AddRefusedByLine(keys, refused);
  }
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

// Its next refusal is told or logged once both pauses have passed, at the later, if it is told at all; it is
// looked at again when the first has, since either may be due then.
KeptRate LoginLimits::KeptRateOf(const AddressKeys& keys) const {
  const Ticks now = clock.UtcNow();
  const Ticks quiet = std::min(ipRefusalsTold.FreeAt(keys), securityLines.FreeAt(keys)) - now;
  if (quiet <= 0) return {};
  KeptRate kept{
      .limit = MaxNewConnPerMinute, .window = TicksToSeconds(TicksPerMinute), .quiet = TicksToSeconds(quiet)};
  for (const Ticks stamp : ipConnects.LineLatest(keys)) kept.ages.push_back(TicksToSeconds(now - stamp));
  return kept;
}

void LoginLimits::PruneSecurityMaps() {
  if (!pruning.Due(clock.Time())) return;
  for (AddressEvents* events :
       {&ipConnects, &ipFails, &ipCodeMails, &ipAccounts, &ipRefusalsTold, &securityLines})
    events->Prune();
  accountFails.Prune();
}

}  // namespace saltmere

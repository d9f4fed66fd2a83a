/*
 * Keeps one pending code per key in memory, from Issue until it expires, is spent or has been
 * guessed wrong too often. CheckResend only reports the cooldown; Issue does not enforce it, so
 * callers ask first.
 */
#include "game/account/pending_codes.h"

#include <fmt/core.h>

#include "game/account/account_store.h"
#include "platform/core/clock.h"
#include "platform/core/crypto.h"

namespace saltmere {

std::string NewCode() { return fmt::format("{:06}", SecureRandomNumber() % 1'000'000); }

Refusal PendingCodes::CheckResend(const std::string& key) const {
  const auto found = codes.find(key);
  if (found == codes.end()) return {};
  const Ticks left = found->second.sentAt + ResendCooldown - clock.UtcNow();
  if (left <= 0) return {};
  // Rounded up, so 100 ticks left read as 1 second and never as 0.
  return fmt::format("Yeni kod için {} sn bekle.", (left + TicksPerSecond - 1) / TicksPerSecond);
}

std::string PendingCodes::Issue(const std::string& key, std::string_view username) {
  // The whole entry is replaced, so the wrong tries start again from 0.
  return (codes[key] = {.code = NewCode(),
                        .username = AccountStore::NameKey(username),
                        .sentAt = clock.UtcNow()})
      .code;
}

Refusal PendingCodes::CheckCode(const std::string& key, std::string_view code, std::string_view username) {
  const auto found = codes.find(key);
  if (found == codes.end()) return "Önce kod iste.";
  PendingCode& pending = found->second;
  if (clock.UtcNow() > pending.sentAt + CodeLifetime) {
    codes.erase(found);
    return "Kodun süresi doldu. Yeni kod iste.";
  }
  // Another user name is refused before the code is compared and costs no try.
  if (pending.username != AccountStore::NameKey(username)) return "Kod bu kullanıcı adı için değil.";
  if (SecretsEqual(pending.code, code)) return {};

  // The fourth wrong code leaves 1 try; the fifth leaves 0 and drops the entry.
  const int triesLeft = MaxCodeTries - ++pending.tries;
  if (triesLeft > 0) return fmt::format("Kod yanlış ({} deneme hakkın kaldı).", triesLeft);
  codes.erase(found);
  return "Çok fazla yanlış kod. Yeni kod iste.";
}

}  // namespace saltmere

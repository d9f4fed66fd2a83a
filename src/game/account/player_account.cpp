#include "game/account/player_account.h"

#include "platform/core/numbers.h"

namespace saltmere {

PlayerAccount PlayerAccount::PublicCopy() const {
  PlayerAccount copy = *this;
  copy.salt.clear();
  copy.passHash.clear();
  return copy;
}

bool IsBanned(const PlayerAccount& account, Ticks utcNow) { return account.banUntil > utcNow; }

std::string BanText(const PlayerAccount& account) { return TimeText(account.banUntil); }

std::string TimeText(Ticks utc) {
  return utc <= 0 ? "" : FormatDate(SaturatingAdd(utc, 3 * TicksPerHour), "dd.MM.yyyy HH:mm");
}

}  // namespace saltmere

/*
 * Strips the password fields from a copy of an account, and reads bans from banUntil alone.
 */
#include "game/account/player_account.h"

#include "game/data/calendar.h"

namespace saltmere {

PlayerAccount PlayerAccount::PublicCopy() const {
  PlayerAccount copy = *this;
  copy.salt.clear();
  copy.passHash.clear();
  return copy;
}

// At the very tick of banUntil the ban is over.
bool IsBanned(const PlayerAccount& account, Ticks utcNow) { return account.banUntil > utcNow; }

std::string BanText(const PlayerAccount& account) { return TimeText(account.banUntil); }

}  // namespace saltmere

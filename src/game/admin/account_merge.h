// An administrator's edit of an account: only what differs from the copy that was loaded is written, so
// whatever the player has gained or spent in the meantime survives.
#pragma once

#include "game/account/player_account.h"

namespace saltmere {

// Rounded up; 0 once it has ended.
int VipDaysLeft(Ticks until, Ticks utcNow);

// Unlike a ship's own test, this one is true for what is no design.
bool OwnsDesignAcc(const PlayerAccount& account, int design);

// Gives every list its full length and every unset value its default, as the editor shows them.
void NormalizeForEditing(PlayerAccount& account);

struct AccountEdit {
  PlayerAccount edited;
  PlayerAccount loaded;
  bool mayChangeVip = false;
  Ticks utcNow = 0;
};

// Keeps each value within its range, and returns how many fields it wrote that now hold another value than
// the account held before.
int MergeAccount(PlayerAccount& current, const AccountEdit& edit);

}  // namespace saltmere

#include "game/admin/account_merge.h"

#include "game/data/cannon_db.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/data/ship_rules.h"
#include "game/data/stock.h"
#include "game/ship/account_binding.h"
#include "platform/core/numbers.h"

namespace saltmere {
namespace {

struct BoundedField {
  int PlayerAccount::*field;
  int least = 0;
  int most = IntMax;
};

constexpr BoundedField BoundedFields[] = {
    {&PlayerAccount::gold},
    {&PlayerAccount::coral},
    {&PlayerAccount::gems},
    {&PlayerAccount::cookies},
    {&PlayerAccount::score},
    {&PlayerAccount::achievementPoints},
    {&PlayerAccount::pirateLevel, 1, MaxPirateLevel},
    {&PlayerAccount::maxHp, 1000, 100'000'000},
    {&PlayerAccount::speedPercent, 10, 1000},
    {&PlayerAccount::damagePercent, 10, 100'000},
    {&PlayerAccount::rangePercent, 10, 500},
};

constexpr std::pair<std::vector<int> PlayerAccount::*, int> Fittings[] = {
    {&PlayerAccount::sailDepot, SailDB::Count},
    {&PlayerAccount::sailShip, SailDB::Count},
    {&PlayerAccount::cannonDepot, CannonDB::Count},
    {&PlayerAccount::cannonShip, CannonDB::Count},
};

constexpr std::pair<int PlayerAccount::*, int> DefaultsOfUnset[] = {
    {&PlayerAccount::pirateLevel, 1},    {&PlayerAccount::maxHp, ShipDesignDB::BaseHp},
    {&PlayerAccount::speedPercent, 100}, {&PlayerAccount::damagePercent, 100},
    {&PlayerAccount::rangePercent, 100},
};

std::vector<int> StockOf(const PlayerAccount& account) { return account.stock.value_or(std::vector<int>()); }

// Writes the edited value where the editor changed it, and says whether it did.
template <class T>
bool WriteEdited(PlayerAccount& current, const AccountEdit& edit, T PlayerAccount::*field, T least, T most) {
  if (edit.edited.*field == edit.loaded.*field) return false;
  current.*field = Clamp(edit.edited.*field, least, most);
  return true;
}

// A write counts only where the account then holds another value than before: the answer tells the
// administrator what was saved.
template <class T>
int DiffField(PlayerAccount& current, const AccountEdit& edit, T PlayerAccount::*field, T least, T most) {
  const T held = current.*field;
  return WriteEdited(current, edit, field, least, most) && current.*field != held;
}

int DiffArray(std::vector<int>& current, std::vector<int> edited, std::vector<int> loaded, int length) {
  for (std::vector<int>* list : {&current, &edited, &loaded}) *list = Sanitize(std::move(*list), length);
  int changes = 0;
  for (int i = 0; i < length; ++i) {
    if (edited[i] == loaded[i]) continue;
    changes += current[i] != edited[i];
    current[i] = edited[i];
  }
  return changes;
}

// By whole days, since the editor sets it from a number of days.
int MergeVip(PlayerAccount& current, const AccountEdit& edit) {
  if (!edit.mayChangeVip ||
      VipDaysLeft(edit.edited.vipUntil, edit.utcNow) == VipDaysLeft(edit.loaded.vipUntil, edit.utcNow))
    return 0;
  const Ticks held = current.vipUntil;
  current.vipUntil = edit.edited.vipUntil;
  return current.vipUntil != held;
}

// A chosen design that the account does not own gives way to the starter, and that is no change of the
// administrator's: it is not counted, even where the account sailed another design before.
int MergeDesigns(PlayerAccount& current, const AccountEdit& edit) {
  const int heldDesigns = current.ownedDesigns;
  const int heldDesign = current.designId;
  const int flipped = edit.edited.ownedDesigns ^ edit.loaded.ownedDesigns;
  if (flipped)
    current.ownedDesigns = (current.ownedDesigns & ~flipped) | (edit.edited.ownedDesigns & flipped) | 1;
  const bool bitsWritten = current.ownedDesigns != heldDesigns;
  const bool chosen = WriteEdited(current, edit, &PlayerAccount::designId, 0, ShipDesignDB::Count - 1);
  const int choice = current.designId;
  if (chosen && ShipDesignDB::Get(choice).elite == 0) current.ownedDesigns |= 1 << choice;
  if (!OwnsDesignAcc(current, choice)) current.designId = ShipDesignDB::StarterDesign;
  const bool designStands = chosen && current.designId == choice && choice != heldDesign;
  return (bitsWritten && current.ownedDesigns != heldDesigns) + designStands;
}

// After the design, which adds to the maximum. An untouched 0 or less stands for full health, and stays;
// lowering an untouched health to the maximum is not counted.
int MergeHp(PlayerAccount& current, const AccountEdit& edit) {
  const int held = current.hp;
  const int base = current.maxHp > 0 ? current.maxHp : ShipDesignDB::BaseHp;
  const int most = std::max(1, SaturatingAdd(base, ShipDesignDB::Get(current.designId).hp));
  current.hp = std::min(current.hp, most);
  return WriteEdited(current, edit, &PlayerAccount::hp, 1, most) && current.hp != held;
}

}  // namespace

int VipDaysLeft(Ticks until, Ticks utcNow) {
  return until <= utcNow ? 0 : NarrowToInt((until - utcNow - 1) / TicksPerDay + 1);
}

bool OwnsDesignAcc(const PlayerAccount& account, int design) {
  if (design <= ShipDesignDB::StarterDesign || design >= ShipDesignDB::Count) return true;
  const ShipDesignDB::Design& entry = ShipDesignDB::Get(design);
  return entry.elite > 0 ? account.elitePoints >= entry.elitePoints : account.ownedDesigns >> design & 1;
}

void NormalizeForEditing(PlayerAccount& account) {
  account.stock = Sanitize(StockOf(account), StockCount);
  for (const auto& [list, length] : Fittings) account.*list = Sanitize(account.*list, length);
  for (const auto& [field, byDefault] : DefaultsOfUnset) {
    if (account.*field <= 0) account.*field = byDefault;
  }
  if (account.hp <= 0) account.hp = account.maxHp;
}

int MergeAccount(PlayerAccount& current, const AccountEdit& edit) {
  EnsureHoldings(current);
  int changes = MergeVip(current, edit);
  for (const auto& [field, least, most] : BoundedFields)
    changes += DiffField(current, edit, field, least, most);
  for (const auto field : {&PlayerAccount::elitePoints, &PlayerAccount::xp})
    changes += DiffField<int64_t>(current, edit, field, 0, LongMax);
  changes += DiffArray(*current.stock, StockOf(edit.edited), StockOf(edit.loaded), StockCount);
  for (const auto& [list, length] : Fittings)
    changes += DiffArray(current.*list, edit.edited.*list, edit.loaded.*list, length);
  changes += MergeDesigns(current, edit);
  return changes + MergeHp(current, edit);
}

}  // namespace saltmere

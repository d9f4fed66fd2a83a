/*
 * Carries a player's state from the saved account into the live ship when it is applied, and back
 * again when it is captured. Tables of member pointers pair the fields that both sides have, so
 * that applying and capturing run over the same lists. Applying mends what it reads, while
 * capturing copies the ship's values nearly as they are. ServerRefreshStats belongs to both
 * loading and refitting: it brings hit points and fittings within what the design allows.
 */
#include "game/ship/account_binding.h"

#include "game/account/player_account.h"
#include "game/account/server_config.h"
#include "game/data/cannon_db.h"
#include "game/data/crew_db.h"
#include "game/data/market_db.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/ship/economy_copies.h"
#include "game/ship/notices.h"
#include "game/ship/ship_combat.h"
#include "game/ship/ship_events.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

// The lists of counters that account and ship both have, apart from the stock.
struct Counters {
  std::vector<int> PlayerAccount::*saved;
  SyncedList<int> ShipCombat::*live;
  // The number of kinds; a saved list is cut or filled up to this length when it is applied.
  int length;
};

// Applying, capturing and the starting outfit all loop over this table, so a list added here is
// covered in all three.
constexpr Counters Fittings[] = {
    {&PlayerAccount::cannonDepot, &ShipCombat::cannonDepot, CannonDB::Count},
    {&PlayerAccount::cannonShip, &ShipCombat::cannonShip, CannonDB::Count},
    {&PlayerAccount::sailDepot, &ShipCombat::sailDepot, SailDB::Count},
    {&PlayerAccount::sailShip, &ShipCombat::sailShip, SailDB::Count},
    {&PlayerAccount::crewDepot, &ShipCombat::crewDepot, CrewDB::Count},
    {&PlayerAccount::crewShip, &ShipCombat::crewShip, CrewDB::Count},
};

// The amounts that are never negative.
constexpr std::pair<int PlayerAccount::*, Synced<int> ShipCombat::*> Amounts[] = {
    {&PlayerAccount::gold, &ShipCombat::gold},
    {&PlayerAccount::coral, &ShipCombat::coral},
    {&PlayerAccount::gems, &ShipCombat::gems},
    {&PlayerAccount::cookies, &ShipCombat::cookies},
    {&PlayerAccount::achievementPoints, &ShipCombat::achievementPoints},
};

struct Percentage {
  int PlayerAccount::*saved;
  Synced<int> ShipCombat::*live;
  int most;
};

constexpr int LeastPercent = 10;
// A saved value of 0 or less counts as unset and becomes 100. Others are clamped: a speed of 5
// becomes 10, one of 2000 becomes 1000.
constexpr Percentage Percentages[] = {
    {&PlayerAccount::speedPercent, &ShipCombat::speedPercent, 1000},
    {&PlayerAccount::damagePercent, &ShipCombat::damagePercent, 100'000},
    {&PlayerAccount::rangePercent, &ShipCombat::rangePercent, 500},
};

void ApplyIdentity(ShipCombat& ship, const PlayerAccount& account) {
  ship.playerId = account.id;
  ship.playerName = account.username;
  ship.isAdmin = account.isAdmin;
  // The two roles exclude each other on the ship: an account with both flags sails as
  // administrator only.
  ship.isSubAdmin = account.isSubAdmin && !account.isAdmin;
  ship.emailMasked = MaskEmail(account.email);
  ship.nameChangedAt = account.nameChangedAt;
  ship.adminBadge = !account.hideAdminBadge;
  ship.hidden = account.hidden;
  ship.fullSight = account.fullSight;
}

// The stock is dereferenced without a test, so EnsureHoldings must have run on the account before.
void ApplyHoldings(ShipCombat& ship, const PlayerAccount& account) {
  ship.stock.Assign(Sanitize(*account.stock, StockCount));
  for (const auto& [saved, live] : Amounts) ship.*live = std::max(0, account.*saved);
  for (const auto& [saved, live, length] : Fittings) (ship.*live).Assign(Sanitize(account.*saved, length));
  // Bit 0 is set whatever was saved, just as EnsureHoldings sets it for a new account.
  ship.ownedDesigns = account.ownedDesigns | 1;
  ship.elitePoints = std::max<int64_t>(0, account.elitePoints);
  // Keeps the newest LogMax lines; taking the smaller of the two counts stops a short logbook from
  // reaching back past its beginning.
  ship.logbook.Assign(
      {account.logbook.end() - std::min(LogMax, Count(account.logbook)), account.logbook.end()});
}

void ServerApplyProgress(ShipCombat& ship, const PlayerAccount& account) {
  ship.vipUntil = account.vipUntil;
  ship.dailyDay = account.dailyDay;
  ship.SetApUsed(account.apUsedToday);
  ship.controller.score = std::max(0, account.score);
  ship.xp = std::max<int64_t>(0, account.xp);
  ship.pirateLevel = Clamp(account.pirateLevel, 1, MaxPirateLevel);

  std::vector<QuestProgress> quests;
  for (const QuestSave& quest : account.quests) {
    quests.push_back({quest.id, quest.progress, static_cast<uint8_t>(quest.state)});
  }
  ship.quests.Assign(std::move(quests));
}

// Comes after ApplyHoldings, because ServerRefreshStats moves surplus fittings into the depot and
// would otherwise work on lists that are not loaded yet.
void ApplyHull(ShipCombat& ship, const PlayerAccount& account) {
  const int design = Clamp(account.designId, 0, ShipDesignDB::Count - 1);
  ship.designId = ship.OwnsDesign(design) ? design : ShipDesignDB::StarterDesign;
  ship.baseMaxHp = account.maxHp > 0 ? account.maxHp : ShipDesignDB::BaseHp;
  // Without saved hit points the ship starts with the greatest int, which ServerRefreshStats cuts
  // down to the maximum, so it is whole.
  ship.hp = account.hp > 0 ? account.hp : IntMax;
  ServerRefreshStats(ship);
  ship.sunkBy = "";

  for (const auto& [saved, live, most] : Percentages) {
    ship.*live = account.*saved > 0 ? Clamp(account.*saved, LeastPercent, most) : 100;
  }
  // A saved kind that does not pass its test is ignored, and the ship keeps the choice it already
  // has.
  if (IsHarpoon(account.lastHarpoon)) ship.lastHarpoon = account.lastHarpoon;
  if (IsCannon(account.lastCannon)) ship.lastCannon = account.lastCannon;
  if (IsAmmo(account.ammo)) ship.ammo = account.ammo;
}

void ServerCaptureProgress(const ShipCombat& ship, PlayerAccount& account) {
  account.vipUntil = ship.vipUntil;
  account.dailyDay = ship.dailyDay;
  account.apUsedToday = static_cast<float>(ship.apUsedExact);
  account.score = ship.controller.score;
  account.xp = ship.xp;
  account.pirateLevel = ship.pirateLevel;
  account.quests.clear();
  for (const QuestProgress& quest : ship.quests)
    account.quests.push_back({quest.id, quest.progress, quest.state});
}

void CaptureHull(const ShipCombat& ship, PlayerAccount& account) {
  account.designId = ship.designId;
  account.maxHp = ship.baseMaxHp;
  // A sunk ship is saved with the points it will come back with. Saved as 0 they would count as
  // unset, and ApplyHull would load the ship with full hit points.
  account.hp = ship.IsSunk() ? RespawnHp(ship) : ship.hp;
  for (const auto& [saved, live, most] : Percentages) account.*saved = ship.*live;
  account.ammo = ship.ammo;
  account.lastHarpoon = ship.lastHarpoon;
  account.lastCannon = ship.lastCannon;
}

// The highest kinds leave first.
void StoreSurplus(SyncedList<int>& aboard, SyncedList<int>& depot, int capacity) {
  // Starts below zero by the capacity, so what remains after adding the counts is the excess. With
  // {8, 2, 3} aboard and room for 9 it is 4: the last kind gives 3, the middle one 1, and {8, 1,
  // 0} stays. Nothing moves while the sum is zero or less.
  int64_t surplus = -capacity;
  for (const int count : aboard) surplus += count;
  for (int kind = Count(aboard) - 1; kind >= 0 && surplus > 0; --kind) {
    const int64_t moved = std::min<int64_t>(aboard[kind], surplus);
    aboard.Increase(kind, -moved);
    depot.Increase(kind, moved);
    surplus -= moved;
  }
}

}  // namespace

// The order matters: the holdings must exist before they are copied, and the hull needs the
// fittings. Listeners of accountApplied, such as the ranking, read the ship and so are called once
// it is filled.
void AccountBinding::ServerApplyAccount(ShipCombat& ship) {
  PlayerAccount& account = *ship.account;
  EnsureHoldings(account);
  ApplyIdentity(ship, account);
  ApplyHoldings(ship, account);
  ServerApplyProgress(ship, account);
  ApplyHull(ship, account);
  ServerRefreshApLimit(ship);
  server.events.accountApplied(ship);
  SendSharedData(ship);
}

void AccountBinding::SendSharedData(ShipCombat& ship) {
  server.events.sharedDataWanted(ship);
  economyCopies.Send(ship);
  ship.Send(TargetPvpModesRpc, server.maps.PvpModesArray());
}

void AccountBinding::ServerRefreshApLimit(ShipCombat& ship) {
  // A negative number stands for the server's general limit; 0 is a limit of its own.
  const int own = ship.account->apMinutes;
  ship.apBaseMinutes = own >= 0 ? own : server.config.ApBaseMinutes();
}

// The name, the administrator flags and the time of the last rename are not copied back, so a
// change to them has to be made on the account itself.
void ServerCaptureAccount(ShipCombat& ship) {
  PlayerAccount& account = *ship.account;
  account.stock = *ship.stock;
  for (const auto& [saved, live] : Amounts) account.*saved = ship.*live;
  for (const auto& [saved, live, length] : Fittings) account.*saved = *(ship.*live);
  account.ownedDesigns = ship.ownedDesigns;
  account.elitePoints = ship.elitePoints;
  account.logbook = *ship.logbook;
  ServerCaptureProgress(ship, account);
  CaptureHull(ship, account);

  account.hidden = ship.hidden;
  account.fullSight = ship.fullSight;
  account.hideAdminBadge = !ship.adminBadge;
  account.map = ship.Map();
  account.x = ship.Position().x;
  account.z = ship.Position().z;
}

// The new maximum must be set before the hit points are held to it. A higher maximum does not
// heal, and the sum saturates so that a huge base cannot overflow. Crew is left alone; only
// cannons and sails are stored away.
void ServerRefreshStats(ShipCombat& ship) {
  ship.maxHp = std::max(1, SaturatingAdd(ship.baseMaxHp, ship.CurDesign().hp));
  ship.hp = std::min(*ship.hp, *ship.maxHp);
  StoreSurplus(ship.cannonShip, ship.cannonDepot, ship.CannonCapacity());
  StoreSurplus(ship.sailShip, ship.sailDepot, ship.SailSlots());
}

// Works on its own copy, so the saved list stays as it was: {3, -2} at length 4 becomes {3, 0, 0,
// 0}.
std::vector<int> Sanitize(std::vector<int> counts, int length) {
  counts.resize(length);
  for (int& count : counts) count = std::max(0, count);
  return counts;
}

void EnsureHoldings(PlayerAccount& account) {
  // The presence of a stock is the only sign that the account has been outfitted; an empty one
  // counts too.
  if (account.stock) return;
  account.stock.emplace(MarketDB::StarterStock.begin(), MarketDB::StarterStock.end());
  // Clears all amounts and fittings first, so that whatever gets no starting value below is 0 and
  // not left over.
  for (const auto& [saved, live] : Amounts) account.*saved = 0;
  for (const auto& [saved, live, length] : Fittings) (account.*saved).assign(length, 0);
  account.gold = MarketDB::StarterGold;
  account.coral = MarketDB::StarterCoral;
  account.cannonDepot.assign(CannonDB::StarterDepot.begin(), CannonDB::StarterDepot.end());
  account.cannonShip.assign(CannonDB::StarterEquipped.begin(), CannonDB::StarterEquipped.end());
  account.ownedDesigns = 1;
  account.elitePoints = 0;
  account.logbook.clear();
}

// At least 1, since a saved 0 would be read as unset.
int RespawnHp(const ShipCombat& ship) {
  return std::max(1, RoundToInt(ship.maxHp * (ship.IsVip() ? RespawnHpVip : RespawnHpNormal)));
}

}  // namespace saltmere

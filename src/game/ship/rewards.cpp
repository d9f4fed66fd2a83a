/*
 * Adds gains to a player, either to the live ship or to the stored account. The two forms of
 * GiveRoll take the same rolls: the ship's form changes its fields and depots and sends experience
 * through AddXp, while the account's form uses the Increase helpers, which stop at the number's
 * limit. The other functions work on a ship, and several also tell the player or write to the log.
 */
#include "game/ship/rewards.h"

#include "game/account/player_account.h"
#include "game/data/game_data.h"
#include "game/data/ship_design_db.h"
#include "game/ship/account_binding.h"
#include "game/ship/notices.h"
#include "game/ship/ship_combat.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

// One day less than the whole range of ticks, so the latest end still leaves nearly a day before
// MaxTicks.
constexpr Ticks LatestVipEnd = MaxTicks + 1 - TicksPerDay;

template <class Number>
void Increase(Number& total, int amount) {
  total = SaturatingAdd(total, amount);
}

// Grows the list to reach the index, with zeros in between: index 5 in a list of three makes it
// six long. The index must not be negative.
void Increase(std::vector<int>& counts, int index, int amount) {
  if (!HasIndex(counts, index)) counts.resize(index + 1);
  Increase(counts[index], amount);
}

}  // namespace

void AwardGold(ShipCombat& ship, int amount) {
  ship.gold += amount;
  ship.Send(TargetGoldToastRpc, amount);
}

void AwardCoral(ShipCombat& ship, int amount) {
  ship.coral += amount;
  ship.TargetToast(fmt::format("{} inci kazandınız!", N0(amount)));
}

void AddXp(ShipCombat& ship, int64_t amount) {
  if (amount <= 0) return;
  const int64_t before = ship.xp;
  ship.xp += amount;

  const int next = ship.pirateLevel + 1;
  // Speaks only when this gain crosses the threshold of the next level: with a threshold of 1,000,
  // going from 900 to 1,050 does, and a later gain from 1,050 does not. The level itself stays as
  // it is, and past the last entry of the table nothing is announced.
  if (!HasIndex(LevelExamXp, next) || before >= LevelExamXp[next] || ship.xp < LevelExamXp[next]) return;
  ship.TargetToast(fmt::format("Korsanlık Level {} sınavına girebilirsin! Görevler penceresinden al.", next));
}

void AddElitePoints(ShipCombat& ship, int64_t amount) {
  if (amount <= 0) return;
  const int64_t before = ship.elitePoints;
  ship.elitePoints += amount;

  for (int id = 0; id < ShipDesignDB::Count; ++id) {
    const ShipDesignDB::Design& design = ShipDesignDB::Get(id);
    // The same crossing test for each design, so one large gain can announce several. Designs with
    // no elite rank are passed over.
    if (design.elite <= 0 || before >= design.elitePoints || ship.elitePoints < design.elitePoints) continue;
    const std::string& name = ship.data.DesignName(id);
    ship.TargetToast(fmt::format("Tebrikler! {} açıldı! Gemim > Elit Seviye'den kullanabilirsin.", name));
    ship.ServerLog(fmt::format("{} gemisinin kilidi açıldı ({} EP)", name, N0(design.elitePoints)));
  }
}

void GiveRoll(ShipCombat& ship, const LootDB::Roll& roll) {
  if (!LootDB::ItemExists(roll.type, roll.id)) return;
  switch (roll.type) {
    case LootType::Gold: ship.gold += roll.amount; break;
    case LootType::Pearl: ship.coral += roll.amount; break;
    case LootType::Gem: ship.gems += roll.amount; break;
    case LootType::Cookie: ship.cookies += roll.amount; break;
    case LootType::Xp: AddXp(ship, roll.amount); break;
    case LootType::Ep: ship.elitePoints += roll.amount; break;
    case LootType::Stock: ship.stock.Increase(roll.id, roll.amount); break;
    case LootType::Cannon: ship.cannonDepot.Increase(roll.id, roll.amount); break;
    case LootType::Sail: ship.sailDepot.Increase(roll.id, roll.amount); break;
    case LootType::Design: ship.ownedDesigns = ship.ownedDesigns | 1 << roll.id; break;
  }
}

void GiveRoll(PlayerAccount& account, const LootDB::Roll& roll) {
  if (!LootDB::ItemExists(roll.type, roll.id)) return;
  // Has to come before the switch, which dereferences the account's stock.
  EnsureHoldings(account);
  switch (roll.type) {
    case LootType::Gold: Increase(account.gold, roll.amount); break;
    case LootType::Pearl: Increase(account.coral, roll.amount); break;
    case LootType::Gem: Increase(account.gems, roll.amount); break;
    case LootType::Cookie: Increase(account.cookies, roll.amount); break;
    case LootType::Xp: Increase(account.xp, roll.amount); break;
    case LootType::Ep: Increase(account.elitePoints, roll.amount); break;
    case LootType::Stock: Increase(*account.stock, roll.id, roll.amount); break;
    case LootType::Cannon: Increase(account.cannonDepot, roll.id, roll.amount); break;
    case LootType::Sail: Increase(account.sailDepot, roll.id, roll.amount); break;
    case LootType::Design: account.ownedDesigns |= 1 << roll.id; break;
  }
}

Ticks ExtendVip(Ticks vipUntil, Ticks utcNow, int64_t days) {
  constexpr int64_t AllDays = LatestVipEnd / TicksPerDay;
  // Limiting the days first keeps the product within LatestVipEnd, so the multiplication cannot
  // overflow; the sum then saturates. With 5 days left, 30 more end 35 days from now; if the time
  // ran out 3 days ago, they end 30 days from now. Negative days shorten the time, and the result
  // never falls below zero.
  const Ticks end = SaturatingAdd(std::max(vipUntil, utcNow), Clamp(days, -AllDays, AllDays) * TicksPerDay);
  return Clamp(end, 0, LatestVipEnd);
}

void ServerGrantVip(ShipCombat& ship, int64_t days, bool silent) {
  ship.vipUntil = ExtendVip(ship.vipUntil, ship.UtcNow(), days);
  // Read after the new end is stored, so the toast and the log show the extended time. A silent
  // grant leaves out the toast but is still logged.
  const std::string end = VipText(ship.vipUntil, ship.UtcNow());
  if (!silent) ship.TargetToast("VIP aktif! Bitiş: " + end);
  ship.ServerLog(fmt::format("VIP paketi alındı ({} gün, bitiş {})", days, end));
}

void ServerStat(ShipCombat& ship, int stat) {
  // The position in this table is the stat's number, so the order must match the Stat constants. A
  // number outside the table counts nothing.
  constexpr int PlayerAccount::*Counters[StatCount] = {
      &PlayerAccount::statNpcKills, &PlayerAccount::statPlayerKills, &PlayerAccount::statMonsterKills,
      &PlayerAccount::statCaptures, &PlayerAccount::statChests,      &PlayerAccount::statWrecks};
  if (HasIndex(Counters, stat)) Increase(ship.account->*Counters[stat], 1);
}

// PlayerTarget::TakeDamage calls this once the hull reports the ship sunk and the hit had an
// attacker.
void OnSankPlayer(ShipCombat& victor, const ShipCombat& victim) {
  victor.achievementPoints += PvpAchievement;
  ServerStat(victor, StatPlayer);
  victor.TargetToast(fmt::format("+{} başarı puanı", PvpAchievement));
  victor.ServerLog(fmt::format("{} adlı oyuncuyu batırdın (+{} BP)", victim.playerName, PvpAchievement));
}

}  // namespace saltmere

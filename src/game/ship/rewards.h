// Everything that a player gains reaches the ship, or the stored account, through one of these.
#pragma once

#include <cstdint>

#include "game/data/currency.h"
#include "game/data/loot.h"
#include "platform/core/date.h"

namespace saltmere {

class ShipCombat;
struct PlayerAccount;

// These two tell the player.
void AwardGold(ShipCombat& ship, int amount);
void AwardCoral(ShipCombat& ship, int amount);
// These two announce what the points have opened.
void AddXp(ShipCombat& ship, int64_t amount);
void AddElitePoints(ShipCombat& ship, int64_t amount);

// A roll of something that does not exist gives nothing.
void GiveRoll(ShipCombat& ship, const LootDB::Roll& roll);
void GiveRoll(PlayerAccount& account, const LootDB::Roll& roll);

constexpr LootDB::Roll RollOf(Currency currency, int amount) {
  return {static_cast<LootType>(currency), 0, amount};
}

// From now, or from the end of the time that still runs; never beyond what a date can show.
Ticks ExtendVip(Ticks vipUntil, Ticks utcNow, int64_t days);
void ServerGrantVip(ShipCombat& ship, int64_t days, bool silent);

// Counts one more of StatNpc, StatPlayer and so on.
void ServerStat(ShipCombat& ship, int stat);
void OnSankPlayer(ShipCombat& victor, const ShipCombat& victim);

}  // namespace saltmere

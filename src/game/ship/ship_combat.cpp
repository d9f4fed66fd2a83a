/*
 * Works out from a ship's replicated fields what follows from them: ranges, sight, speed,
 * ownership, and which items are in effect. Most methods are const and compute their answer afresh
 * at each call, so a changed fitting or an expired deadline counts at once and no cached value
 * needs refreshing. Ranges are built in layers: the average over the mounted cannons gives the
 * plain range, bonuses scale it, and the chosen ammunition decides which result targeting uses.
 * The few methods that write keep the logbook, warnings, stock, attack state and autopilot time
 * consistent.
 */
#include "game/ship/ship_combat.h"

#include "game/data/cannon_db.h"
#include "game/data/crew_db.h"
#include "game/data/game_data.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/ship/notices.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

// The sum stops at the limit of an int, where a plain addition would overflow.
int Total(const SyncedList<int>& counts) {
  int total = 0;
  for (const int count : counts) total = SaturatingAdd(total, count);
  return total;
}

}  // namespace

int ShipCombat::Map() const { return MapData::MapIndexAt(Position()); }
bool ShipCombat::CanEnterMap(int map) const { return pirateLevel >= MapData::Tier(map); }

// Compares squares to spare a root, and ignores height; a point exactly at the edge is in sight.
bool ShipCombat::InSight(Vec3 point) const {
  const float sight = SightRange();
  return SqrDistanceXZ(Position(), point) <= sight * sight;
}

// Returns the field itself, so a caller can write through it. Any currency without a case of its
// own falls to gold.
Synced<int>& ShipCombat::Wallet(Currency currency) {
  switch (currency) {
    case Currency::Coral: return coral;
    case Currency::Gem: return gems;
    case Currency::Cookie: return cookies;
    default: return gold;
  }
}

// The cast lets one switch serve both methods; nothing is written through it here.
int ShipCombat::Balance(Currency currency) const { return const_cast<ShipCombat*>(this)->Wallet(currency); }

// The validity check must come before the table is read. Elite designs go by points alone, so
// their bit is never looked at. For the others, `ownedDesigns` of 9 (binary 1001) owns design 3,
// as 9 >> 3 is 1, but not design 2, as 9 >> 2 is 2, whose lowest bit is 0.
bool ShipCombat::OwnsDesign(int design) const {
  if (design == ShipDesignDB::StarterDesign) return true;
  if (!ShipDesignDB::IsValid(design)) return false;
  const ShipDesignDB::Design& entry = ShipDesignDB::Get(design);
  if (entry.elite > 0) return elitePoints >= entry.elitePoints;
  return design <= LastDesignBit && (ownedDesigns >> design & 1);
}

const ShipDesignDB::Design& ShipCombat::CurDesign() const { return ShipDesignDB::Get(designId); }
int ShipCombat::EquippedCannonCount() const { return Total(cannonShip); }
int ShipCombat::EquippedSailCount() const { return Total(sailShip); }
int ShipCombat::EquippedCrewCount() const { return Total(crewShip); }
int ShipCombat::CannonCapacity() const { return ShipDesignDB::CannonCapacity(designId); }
int ShipCombat::SailSlots() const { return ShipDesignDB::BaseSailSlots + CurDesign().sailSlots; }

// Weighs each kind by the number mounted: 10 cannons of value 20 and 30 of value 40 give (200 +
// 1200) / 40 = 35. The fallback also keeps a ship without cannons from dividing by zero.
float ShipCombat::CannonAverage(float CannonDB::Cannon::*value, float fallback) const {
  float total = 0;
  int64_t count = 0;
  for (int cannon = 0; cannon < CannonDB::Count; ++cannon) {
    const int mounted = cannonShip[cannon];
    if (mounted <= 0) continue;
    total += data.Cannon(cannon).*value * static_cast<float>(mounted);
    count += mounted;
  }
  return count > 0 ? total / static_cast<float>(count) : fallback;
}

float ShipCombat::CannonRange() const { return CannonAverage(&CannonDB::Cannon::range, HarpoonRange()); }
float ShipCombat::CannonReload() const { return CannonAverage(&CannonDB::Cannon::reload, HarpoonReload()); }
float ShipCombat::CannonHitChance() const { return CannonAverage(&CannonDB::Cannon::hitChance, 0); }
float ShipCombat::CannonDamageBonus() const { return CannonAverage(&CannonDB::Cannon::damageBonus, 0); }
float ShipCombat::HarpoonRange() const { return ShipDesignDB::HarpoonRange(CurDesign()); }
float ShipCombat::HarpoonReload() const { return ShipDesignDB::HarpoonReload(CurDesign()); }

float ShipCombat::CannonRangeEff() const {
  // Needed because CannonRange falls back to the harpoon's range, which would pass for a cannon
  // range here.
  if (EquippedCannonCount() <= 0) return 0;
  return CannonRange() * (eagleOn ? EagleRangeBonus : 1) * rangePercent / 100;
}

float ShipCombat::HarpoonRangeEff() const { return HarpoonRange() * rangePercent / 100; }

// Cannon ammunition on a ship without cannons counts with the harpoon's range, not with 0.
float ShipCombat::CurrentRange() const {
  return IsCannon(ammo) && EquippedCannonCount() > 0 ? CannonRangeEff() : HarpoonRangeEff();
}

// Only a scout aboard helps, not one in the depot, and a second one adds nothing.
float ShipCombat::SightRange() const {
  if (fullSight) return UnlimitedSight;
  return BaseSight + (crewShip[CrewDB::Scout] > 0 ? CrewDB::All()[CrewDB::Scout].sight : 0);
}

float ShipCombat::SailSpeed() const {
  float speed = 0;
  for (int sail = 0; sail < SailDB::Count; ++sail) speed += SailDB::All()[sail].speed * sailShip[sail];
  return speed;
}

float ShipCombat::ShipSpeed() const { return ShipDesignDB::Speed(CurDesign()) + SailSpeed(); }
float ShipCombat::SpeedMultiplier() const { return (WindActive() ? WindSpeedBonus : 1) * speedPercent / 100; }
bool ShipCombat::Lattice() const { return controller.zigzagMove || ShipDesignDB::IsSprite(designId); }

bool ShipCombat::ItemOn(int item) const {
  switch (item) {
    case ItemArmor: return armorOn;
    case ItemPowder: return powderOn;
    case ItemWind: return WindActive();
    case ItemScout: return ScoutActive();
    case ItemEagle: return eagleOn;
    case ItemTeleport: return TeleportPending();
    case ItemCandle: return CandleActive();
    default: return false;
  }
}

// Candles that have burnt out may still be in the list, so the end time decides, not the list's
// length.
int ShipCombat::CandleLitCount() const {
  int lit = 0;
  for (const CandleData& candle : candles) lit += candle.end > NetworkTime();
  return lit;
}

// The candles stand in the order of their lighting, and all burn equally long.
float ShipCombat::CandleRemaining() const { return SecondsUntil(candles[Count(candles) - 1].end); }
// Burnt-out candles stand at the front, so the burning ones are the last of the list: with two of
// five alight, index 5 - 2 = 3 is the first to go out.
float ShipCombat::CandleSoonest() const {
  return SecondsUntil(candles[Count(candles) - CandleLitCount()].end);
}

// Measures from where each candle stands, not from the ship that lit it. A hidden ship's candles
// count for itself alone, and the sum is capped.
int ShipCombat::CandleStack(const Roster<ShipCombat>& ships) const {
  int stack = 0;
  for (const ShipCombat& ship : ships) {
    if (ship.candles.empty() || (ship.hidden && &ship != this)) continue;
    for (const CandleData& candle : ship.candles) {
      stack +=
          candle.end > NetworkTime() && SqrDistanceXZ(candle.pos, Position()) <= CandleRange * CandleRange;
    }
  }
  return std::min(stack, CandleMaxStack);
}

void ShipCombat::ServerLog(std::string_view text) {
  logbook.Add(LogbookLine(UtcNow(), text));
  while (Count(logbook) > LogMax) logbook.RemoveAt(0);
}

// The key is stored even when nothing is shown. Keys 1, 1, 2, 1 give three toasts, for only the
// second repeats its predecessor.
void ShipCombat::WarnOnce(int key, const std::string& text) {
  if (std::exchange(lastWarning, key) != key) TargetToast(text);
}

// Spends the whole amount or nothing. The amount is widened before it is negated, so the negation
// cannot overflow.
bool ShipCombat::TrySpend(int slot, int amount) {
  if (stock[slot] < amount) return false;
  stock.Increase(slot, -int64_t{amount});
  return true;
}

// Leaves `target` alone: the ship ceases fire but keeps its selection.
void ShipCombat::StopAttack() {
  attacking = false;
  attackTarget = nullptr;
}

void ShipCombat::SetApUsed(double seconds) {
  apUsedExact = seconds;
  apUsedToday = static_cast<float>(std::floor(seconds));
}

bool IsHiddenTarget(const Targetable& target, const ShipCombat& viewer) {
  const ShipCombat* ship = target.AsShip();
  return ship && ship->IsHiddenFrom(viewer);
}

// The dead are ruled out expressly, since an hp of 0 would pass the comparison.
bool IsCapturable(const Targetable& target) {
  const bool isShip = target.Is(ObjectType::NpcShip) || target.Is(ObjectType::Player);
  return isShip && !target.IsDead() && target.maxHp * CaptureHpRatio >= static_cast<float>(target.hp);
}

}  // namespace saltmere

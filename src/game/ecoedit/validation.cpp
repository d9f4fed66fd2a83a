#include "game/ecoedit/validation.h"

#include <algorithm>
#include <set>

#include "game/data/ap_events.h"
#include "game/data/cannon_db.h"
#include "game/data/currency.h"
#include "game/data/economy_rules.h"
#include "game/data/font_parts.h"
#include "game/data/game_data.h"
#include "game/data/game_names.h"
#include "game/data/loot_keys.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/ship_design_db.h"
#include "game/data/stock.h"
#include "game/data/toast_style.h"
#include "game/data/tower_stats.h"
#include "game/ecoedit/limits.h"
#include "game/world/map_data.h"
#include "platform/core/crypto.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace LootDB;
namespace Limit = EconomyLimits;

constexpr Limit::Bounds CurrencyCode{0, CurrencyCount - 1};
constexpr Limit::Bounds NpcKind{0, NpcKindCount - 1};
constexpr Limit::Bounds MapIndex{0, MapData::MapCount - 1};
constexpr Limit::Bounds Switch{0, 1};
constexpr int NewEventIdLength = 10;

// Each Mend brings a record within its limits, and says whether it is worth keeping.

bool Mend(Entry& entry) {
  entry.type = Clamp(entry.type, LootType::Gold, LootType::Design);
  entry.id = std::max(0, entry.id);
  Limit::Amount.Apply(entry.min);
  Limit::Amount.Apply(entry.max);
  Limit::Chance.Apply(entry.chance);
  Limit::Group.Apply(entry.group);
  return true;
}

bool Mend(MarketOv& product) {
  Limit::Amount.Apply(product.price);
  CurrencyCode.Apply(product.currency);
  Limit::Pack.ApplyOr(product.pack, 0);
  return true;
}

bool Mend(CustomProduct& product) {
  Limit::Amount.Apply(product.price);
  CurrencyCode.Apply(product.currency);
  Limit::Pack.Apply(product.pack);
  const bool everyoneHasIt = product.type == LootType::Design && product.item == ShipDesignDB::StarterDesign;
  return CanSell(product.type) && ItemExists(product.type, product.item) && !everyoneHasIt;
}

bool Mend(DamageMod& rule) {
  Limit::DamagePercent.Apply(rule.percent);
  const bool named = !rule.target.empty() && TextLength(rule.target) <= Limit::MaxDamageTargetLength;
  return named && rule.percent != 0 && rule.ammo >= 0 && rule.ammo < AmmoCount;
}

// What NPC ships and events have alike.
void MendFighter(auto& ship) {
  Limit::Damage.Apply(ship.minDmg);
  ship.maxDmg = Clamp(ship.maxDmg, ship.minDmg, Limit::Damage.most);
  Limit::ShotLook.Apply(ship.anim);
  Limit::Amount.Apply(ship.hp);
  Limit::Range.ApplyOr(ship.range, 0);
  Limit::Reload.ApplyOr(ship.reload, 0);
}

bool Mend(NpcStat& stat) {
  MendFighter(stat);
  return IsNpcKind(stat.kind) &&
         (stat.maxDmg > 0 || stat.hp > 0 || stat.anim >= 0 || stat.range > 0 || stat.reload > 0);
}

bool Mend(TowerStat& stat) {
  Limit::Amount.Apply(stat.hp);
  Limit::Damage.Apply(stat.damage);
  Limit::Range.ApplyOr(stat.range, 0);
  Limit::Reload.ApplyOr(stat.reload, 0);
  return stat.level == TowerDB::ClampLevel(stat.level) &&
         (stat.hp > 0 || stat.damage > 0 || stat.range > 0 || stat.reload > 0);
}

bool Mend(CannonStat& stat) {
  stat.dmg = stat.dmg < 0 ? -1 : std::min(stat.dmg, Limit::CannonBonus.most);
  stat.hit = stat.hit < 0 ? -1 : Clamp(stat.hit, Limit::CannonHit.least, Limit::CannonHit.most);
  Limit::CannonRange.ApplyOr(stat.range, -1);
  Limit::CannonReload.ApplyOr(stat.reload, -1);
  return CannonDB::IsValid(stat.idx) && std::max({stat.dmg, stat.hit, stat.range, stat.reload}) >= 0;
}

bool Mend(AmmoStat& stat) {
  Limit::Damage.Apply(stat.damage);
  return IsAmmo(stat.ammo) && stat.damage > 0;
}

bool Mend(SpecialFx& special) {
  Limit::SpecialPercent.Apply(special.percent);
  return CannonDB::IsValid(special.cannon) && IsCannon(special.ammo);
}

void MendSchedule(EventNpc& event) {
  event.mode = Clamp(event.mode, EventNpc::ModeManual, EventNpc::ModeTimes);
  Limit::IntervalMinutes.Apply(event.intervalMin);
  Limit::LifetimeMinutes.Apply(event.lifetimeMin);
  Limit::EventCount.Apply(event.count);

  std::set<int> times;
  for (int time : event.times) {
    Limit::MinuteOfDay.Apply(time);
    if (Count(times) < Limit::MaxEventTimes) times.insert(time);
  }
  event.times.assign(times.begin(), times.end());
}

// Also turns the older form of the choice into the present one.
void MendMaps(EventNpc& event) {
  constexpr int AllMapsMode = 1;
  constexpr int OneMapMode = 2;
  std::set<int> maps(event.maps.begin(), event.maps.end());
  std::erase_if(maps, [](int map) { return !MapIndex.Holds(map); });
  MapIndex.Apply(event.map);
  if (maps.empty() && event.mapMode == OneMapMode) maps.insert(event.map);
  if (maps.empty() && event.mapMode == AllMapsMode) event.spread = 1;

  event.maps.assign(maps.begin(), maps.end());
  event.mapMode = event.map = 0;
  Switch.Apply(event.spread);
}

void MendLooks(EventNpc& event) {
  event.name = CutText(Trim(event.name), Limit::MaxNameLength);
  if (event.IsMonster() || !ShipDesignDB::IsValid(event.design) || !ShipDesignDB::IsSprite(event.design))
    event.design = -1;
  Limit::DotSize.Apply(event.dotSize);
  Limit::ScalePercent.ApplyOr(event.scale, EventNpc().scale);
  if (event.dotColor < 0 || event.dotColor > PackedWhite) event.dotColor = 0;
}

bool Mend(EventNpc& event) {
  Switch.Apply(event.target);
  MendFighter(event);
  MendSchedule(event);
  MendMaps(event);
  MendLooks(event);
  Limit::Gifts.Apply(event.giftMin);
  event.giftMax = Clamp(event.giftMax, event.giftMin, Limit::Gifts.most);
  Limit::GiftScatter.ApplyOr(event.giftScatter, EventNpc().giftScatter);
  return event.IsMonster() ? MonsterDB::IsValid(event.kind) : IsNpcKind(event.kind);
}

bool IsEventId(const std::string& id) { return !id.empty() && TextLength(id) <= EventNpc::MaxIdLength; }

bool Mend(AdmiralRule& rule) {
  NpcKind.Apply(rule.source);
  NpcKind.Apply(rule.spawn);
  Limit::AdmiralKills.Apply(rule.count);
  for (std::string* event : {&rule.sourceEv, &rule.spawnEv})
    *event = IsEventId(Trim(*event)) ? Trim(*event) : "";
  rule.name = CutText(IsBlank(rule.name) ? NpcKindName(rule.spawn) : Trim(rule.name), Limit::MaxNameLength);
  return true;
}

// Keeps the first records that are worth it. One that is the `same` as an earlier one takes over from it.
template <class T, class Same>
void MendList(std::vector<T>& list, int most, Same same) {
  std::vector<T> kept;
  for (T& record : list) {
    if (Count(kept) >= most || !Mend(record)) continue;
    std::erase_if(kept, [&](const T& earlier) { return same(earlier, record); });
    kept.push_back(std::move(record));
  }
  list = std::move(kept);
}

template <class T>
void MendList(std::vector<T>& list, int most = IntMax) {
  std::vector<T> kept;
  for (T& record : list) {
    if (Count(kept) < most && Mend(record)) kept.push_back(std::move(record));
  }
  list = std::move(kept);
}

template <class T>
void MendListBy(std::vector<T>& list, int T::*key) {
  MendList(list, IntMax, [key](const T& a, const T& b) { return a.*key == b.*key; });
}

bool IsCouponTable(const Table& table) { return table.key.starts_with(LootKey::CouponPrefix); }

// An editor that had only the players' copy knows nothing of the coupons, and must not erase them.
void KeepCoupons(Data& sent, const Data& inForce) {
  sent.coupons = inForce.coupons;
  std::erase_if(sent.tables, IsCouponTable);
  std::ranges::copy_if(inForce.tables, std::back_inserter(sent.tables), IsCouponTable);
}

void MendCoupons(std::vector<Coupon>& coupons, const GameData& inForce) {
  std::vector<Coupon> kept;
  for (Coupon& coupon : coupons) {
    const std::optional<std::string> code = NormalizeCoupon(coupon.code);
    if (!code || Count(kept) >= Limit::MaxCoupons || std::ranges::count(kept, *code, &Coupon::code) > 0)
      continue;
    const Coupon* known = FindCoupon(inForce, *code);
    Limit::CouponUses.Apply(coupon.maxUses);
    kept.push_back(
        {*code, coupon.maxUses, known ? known->used : 0, coupon.active, std::max<Ticks>(0, coupon.expires)});
  }
  coupons = std::move(kept);
}

std::set<std::string> ValidKeys(const Data& sent, const GameData& inForce) {
  std::set<std::string> keys;
  for (const Source& source : inForce.Sources()) keys.insert(source.key);
  for (const Coupon& coupon : sent.coupons) keys.insert(LootKey::Coupon(coupon.code));
  for (const EventNpc& event : sent.eventNpcs) {
    if (IsEventId(event.id)) keys.insert({LootKey::Event(event.id), LootKey::EventGift(event.id)});
  }
  // A document without rules does not take the rewards of the rules in force away with it.
  const int rules = Count(sent.admirals.empty() ? inForce.Current().admirals : sent.admirals);
  for (int rule = 0; rule < rules; ++rule) keys.insert(LootKey::Admiral(rule));
  return keys;
}

void MendTables(Data& sent, const GameData& inForce, std::set<std::string>* unknownKeys) {
  const std::set<std::string> validKeys = ValidKeys(sent, inForce);
  std::erase_if(sent.tables, [&](const Table& table) {
    if (validKeys.contains(table.key)) return false;
    if (unknownKeys) unknownKeys->insert(table.key);
    return true;
  });
  for (Table& table : sent.tables) MendList(table.entries, Limit::MaxTableEntries);
}

void MendEvents(Data& sent) {
  MendList(sent.eventNpcs, Limit::MaxEvents);
  std::set<std::string> ids;
  for (EventNpc& event : sent.eventNpcs) {
    while (!IsEventId(event.id) || !ids.insert(event.id).second)
      event.id = NewGuid().substr(0, NewEventIdLength);
  }
  sent.apEvents = SanitizeApEvents(sent.apEvents, sent.eventNpcs);
}

void MendAdmirals(std::vector<AdmiralRule>& rules, const std::vector<AdmiralRule>& inForce) {
  MendList(rules, Limit::MaxAdmirals);
  for (AdmiralRule& rule : rules) {
    const auto known = std::ranges::find_if(inForce, [&](const AdmiralRule& old) {
      return old.source == rule.source && old.spawn == rule.spawn && old.sourceEv == rule.sourceEv &&
             old.spawnEv == rule.spawnEv;
    });
    rule.progress = known == inForce.end() ? 0 : std::min(known->progress, rule.count - 1);
  }
}

void MendCombat(Data& sent) {
  MendList(sent.damageMods, Limit::MaxDamageMods,
           [](const DamageMod& a, const DamageMod& b) { return a.ammo == b.ammo && a.target == b.target; });
  MendListBy(sent.npcStats, &NpcStat::kind);
  MendListBy(sent.towerStats, &TowerStat::level);
  MendListBy(sent.cannonStats, &CannonStat::idx);
  MendListBy(sent.ammoStats, &AmmoStat::ammo);
  MendList(sent.specials, Limit::MaxSpecials);
}

}  // namespace

Data ValidateEconomy(Data sent, const GameData& inForce, std::set<std::string>* unknownTables) {
  if (sent.hasCoupons) {
    MendCoupons(sent.coupons, inForce);
  } else {
    KeepCoupons(sent, inForce.Current());
  }
  sent.hasCoupons = sent.builtinSeeded = true;

  MendTables(sent, inForce, unknownTables);
  MendList(sent.market);
  MendList(sent.customProducts, Limit::MaxCustomProducts);
  MendCombat(sent);
  MendEvents(sent);
  MendAdmirals(sent.admirals, inForce.Current().admirals);

  if (Count(sent.lotteryWinners) != LotteryTiers) sent.lotteryWinners.clear();
  for (int& winners : sent.lotteryWinners) Limit::LotteryWinners.Apply(winners);
  sent.names = GameNames::Sanitize(sent.names);
  sent.fonts = UiFonts::Sanitize(sent.fonts);
  sent.toast = SanitizeToast(sent.toast);
  return sent;
}

}  // namespace saltmere
